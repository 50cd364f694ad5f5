#pragma once
// The engine instance: owns the director, the event dispatcher, the action manager, the
// file utilities, the trace and every service. Exactly one exists at a time; game code
// reaches it through Engine::get(). Process-wide game objects (singletons) are kept by the
// engine too, so each test starts from a fresh engine.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Service.h"

namespace engine {

class ActionManager;
class Director;
class EventDispatcher;
class FileUtils;
class Scheduler;
class TextureCache;
class Trace;

struct EngineConfig {
    std::filesystem::path assetRoot;     // the default search path
    std::filesystem::path writablePath;  // settings, downloads, photos; created if missing
    bool headless = true;                // no window, no audio device
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();         // asserts that an engine exists
    static Engine* current();     // nullptr when none

    const EngineConfig& config() const { return config_; }

    // Calendar time in seconds since 1970 (photo names and the like). The host sets it: the
    // real clock in a window; headless runs and tests keep the default, a fixed day plus the
    // game time, so that runs repeat exactly.
    void setWallClock(std::function<std::int64_t()> clock) { wallClock_ = std::move(clock); }
    std::int64_t wallClockSeconds() const;
    bool headless() const { return config_.headless; }

    Director& director() { return *director_; }
    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actions() { return *actions_; }
    EventDispatcher& events() { return *events_; }
    FileUtils& files() { return *files_; }
    TextureCache& textures() { return *textures_; }
    Trace& trace() { return *trace_; }
    Random& random() { return random_; }  // fixed default seed: the same run draws the same numbers

    // Where log lines go besides the trace (stderr by default; nullptr: nowhere), and the
    // least level echoed there (default: every line; the program shows warnings only unless
    // --verbose). The trace gets every line whatever the level.
    void setLogEcho(std::function<void(const std::string&)> echo) { logEcho_ = std::move(echo); }
    const std::function<void(const std::string&)>& logEcho() const { return logEcho_; }
    void setLogEchoLevel(LogLevel level) { logEchoLevel_ = level; }
    LogLevel logEchoLevel() const { return logEchoLevel_; }

    // Counts changes of any node tree (see Node::treeGeneration).
    std::uint64_t treeGeneration() const { return treeGeneration_; }
    void noteTreeChange() { ++treeGeneration_; }

    // Services by interface type: installed by the host or the test harness.
    template <class T>
    void setService(std::unique_ptr<T> service) {
        static_assert(std::is_base_of_v<Service, T>);
        auto key = std::type_index(typeid(T));
        auto it = services_.find(key);
        if (it != services_.end()) {
            for (auto& s : serviceOrder_)
                if (s == it->second.get()) s = service.get();
        } else {
            serviceOrder_.push_back(service.get());
        }
        services_[key] = std::move(service);
    }
    template <class T>
    T* findService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& service() const;  // asserts that it is installed

    const std::vector<Service*>& services() const { return serviceOrder_; }

    // Process-wide object of type T, created on first use (T must be default-constructible)
    // and destroyed with the engine, in reverse order of creation.
    template <class T>
    T& singleton() {
        auto key = std::type_index(typeid(T));
        auto it = singletons_.find(key);
        if (it == singletons_.end()) {
            auto holder = std::make_unique<Holder<T>>();
            T* raw = &holder->value;
            singletonOrder_.push_back(holder.get());
            singletons_.emplace(key, std::move(holder));
            return *raw;
        }
        return static_cast<Holder<T>*>(it->second.get())->value;
    }

private:
    struct HolderBase { virtual ~HolderBase() = default; };
    template <class T> struct Holder : HolderBase { T value; };

    [[noreturn]] static void missingService(const char* name);

    EngineConfig config_;
    std::function<std::int64_t()> wallClock_;
    std::function<void(const std::string&)> logEcho_;
    LogLevel logEchoLevel_ = LogLevel::Debug;
    Random random_;
    std::uint64_t treeGeneration_ = 0;
    std::unique_ptr<Trace> trace_;
    std::unique_ptr<FileUtils> files_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> events_;
    std::unique_ptr<Director> director_;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<Service*> serviceOrder_;
    std::unordered_map<std::type_index, std::unique_ptr<HolderBase>> singletons_;
    std::vector<HolderBase*> singletonOrder_;
};

template <class T>
T& Engine::service() const {
    T* s = findService<T>();
    if (!s) missingService(typeid(T).name());
    return *s;
}

}  // namespace engine
