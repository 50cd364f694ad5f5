#pragma once
// One headless engine for the whole fuzzing process, with a temporary folder as both its
// resource root and its writable folder; log lines are dropped.

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/core/Engine.h"

namespace fuzz {

inline engine::Engine& fuzzEngine() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("fawncare-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    static engine::Engine* engine = [] {
        auto* e = new engine::Engine({dir, dir / "writable", /*headless=*/true});
        e->setLogEcho(nullptr);
        return e;
    }();
    return *engine;
}

inline std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const auto path = fuzzEngine().config().assetRoot / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    return path.string();
}

}  // namespace fuzz
