/*
 * Builds the subsystems in dependency order, publishes the instance through one global pointer and
 * takes everything down in a fixed order. The pointer is set before the first subsystem is built
 * and cleared after the last is gone, so code running in either phase can still find the engine.
 * Teardown goes from scenes to singletons, then services, then subsystems. Failed lookups through
 * get() or service() end the process, while current() may return null.
 */
#include "engine/core/Engine.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/scenefile/CoreNodeTypes.h"
#include "engine/ui/UiNodeTypes.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)), logEcho_(echoToStderr) {
    assert(gCurrent == nullptr && "one engine at a time");
    gCurrent = this;
    // Once, at start: a relative folder then means the same place whatever happens later.
    config_.assetRoot = FileUtils::absoluteFolder(config_.assetRoot);
    config_.writablePath = FileUtils::absoluteFolder(config_.writablePath);
    trace_ = std::make_unique<Trace>();
    files_ = std::make_unique<FileUtils>(config_.assetRoot, config_.writablePath);
    textures_ = std::make_unique<TextureCache>(*files_);
    scheduler_ = std::make_unique<Scheduler>();
    actions_ = std::make_unique<ActionManager>();
    events_ = std::make_unique<EventDispatcher>(*this);
    director_ = std::make_unique<Director>(*this);
    // The clock reads director_ on each call, so it is set only once the director exists.
    trace_->setClock([this] { return director_->getTime(); });
    // Every node kind a scene file may name.
    registerCoreNodeTypes();
    registerUiNodeTypes();
}

Engine::~Engine() {
    // Scenes first, while the managers their nodes unregister from still exist.
    director_->purge();
    // The map has no order, so each holder is looked up by its pointer from the creation list,
    // newest first.
    for (auto it = singletonOrder_.rbegin(); it != singletonOrder_.rend(); ++it) {
        for (auto s = singletons_.begin(); s != singletons_.end(); ++s) {
            if (s->second.get() == *it) {
                singletons_.erase(s);
                break;
            }
        }
    }
    // Singleton destructors can still retire nodes or queue scenes, so the director is emptied
    // again.
    director_->purge();
    // Services go while the director, events and files still exist. A replacement service holds
    // its predecessor's place in this order.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        for (auto s = services_.begin(); s != services_.end(); ++s) {
            if (s->second.get() == *it) {
                services_.erase(s);
                break;
            }
        }
    }
    serviceOrder_.clear();
    director_.reset();
    events_.reset();
    actions_.reset();
    scheduler_.reset();
    textures_.reset();
    files_.reset();
    trace_.reset();
    gCurrent = nullptr;
}

Engine& Engine::get() {
    if (!gCurrent) {
        std::fprintf(stderr, "engine: no engine instance\n");
        std::abort();
    }
    return *gCurrent;
}

Engine* Engine::current() { return gCurrent; }

std::int64_t Engine::wallClockSeconds() const {
    if (wallClock_) return wallClock_();
    constexpr std::int64_t kFixedDay = 1767225600;  // 2026-01-01 00:00:00 UTC
    // The cast drops the fraction: 90.5 s of game time gives 1767225690.
    return kFixedDay + static_cast<std::int64_t>(director_->getTime());
}

void Engine::missingService(const char* name) {
    std::fprintf(stderr, "engine: service %s is not installed\n", name);
    std::abort();
}

}  // namespace engine
