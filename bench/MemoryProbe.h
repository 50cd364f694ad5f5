#pragma once
// What the memory benchmarks read: the process's resident set (now and its peak), the live
// heap, and how much of it is pictures: decoded pixels, and the renderer's copies of them.
// A figure of a whole process is only fair for a fresh one, so each measured run is a
// process of its own (runInChild).

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureUploads.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"

namespace bench {

inline constexpr double kMiB = 1024.0 * 1024.0;

// A "VmXXX:" line of /proc/self/status, in bytes (0 when absent).
inline double statusBytes(const char* field) {
    std::ifstream in("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) * 1024.0;
    return 0.0;
}
inline double residentBytes() { return statusBytes("VmRSS"); }
inline double peakResidentBytes() { return statusBytes("VmHWM"); }

// The resident set once malloc has given back to the system what it holds free: what is
// alive, without the free blocks that happen to sit among live ones at the moment.
inline double trimmedResidentBytes() {
    malloc_trim(0);
    return residentBytes();
}

// Bytes malloc has handed out and not had back, in every arena and in mapped blocks.
inline double liveHeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}
// Bytes malloc has taken from the system (in use or kept free for later).
inline double heapFootprintBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.arena + info.hblkhd);
}

// The pictures alive at one moment: those the scenes' nodes show and those the texture
// cache holds (found by every name a picture file under a search path can be asked by).
class PictureCensus {
public:
    explicit PictureCensus(engine::Engine& engine) : engine_(engine) {
        for (const auto& root : engine.files().getSearchPaths()) {
            std::error_code ec;
            for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
                const std::string ext = it->path().extension().string();
                if (it->is_regular_file() && (ext == ".png" || ext == ".jpg" || ext == ".jpeg"))
                    cacheKeys_.push_back(std::filesystem::relative(it->path(), root).generic_string());
            }
        }
    }

    struct Bytes {
        double decoded = 0.0;   // pixels of the decoded pictures
        double renderer = 0.0;  // the renderer's uploaded copies of them
        double duplicate = 0.0; // decoded pixels of a file that another live picture holds too
    };

    Bytes count() {
        seen_.clear();
        keys_.clear();
        Bytes bytes;
        auto add = [&](const engine::Texture* t) {
            if (!t || !seen_.insert(t).second) return;
            // From the size, not pixels(): reading the pixels must not be what decodes them.
            const double pixels = t->decoded() ? 4.0 * t->width() * t->height() : 0.0;
            bytes.decoded += pixels;
            if (pixels > 0 && !keys_.insert(t->key()).second) bytes.duplicate += pixels;
            if (const auto* uploads = static_cast<engine::TextureUploads*>(t->rendererHandle()))
                for (const auto& copy : uploads->copies) bytes.renderer += uploadBytes(copy);
        };
        engine::Director& director = engine_.director();
        if (engine::Scene* running = director.getRunningScene()) addTree(*running, add);
        if (const engine::FadeState* fade = director.getFade(); fade && fade->outgoing)
            addTree(const_cast<engine::Scene&>(*fade->outgoing), add);
        for (const std::string& key : cacheKeys_) add(engine_.textures().getTextureForKey(key).get());
        return bytes;
    }

private:
    template <class Add>
    static void addTree(engine::Node& node, Add& add) {
        if (auto* s = dynamic_cast<engine::Sprite*>(&node)) add(s->getTexture().get());
        else if (auto* p = dynamic_cast<engine::ParticleSystem*>(&node)) add(p->getTexture().get());
        else if (auto* l = dynamic_cast<engine::Label*>(&node)) add(l->getTexture().get());
        else if (auto* b = dynamic_cast<engine::ProgressBar*>(&node)) add(b->getTexture().get());
        for (engine::Node* child : node.getChildren()) addTree(*child, add);
    }
    static double uploadBytes(const engine::TextureUploads::Copy& copy) {
        if (!copy.owner || !copy.upload.texture) return 0.0;
        Uint32 format = 0;
        int access = 0, w = 0, h = 0;
        if (SDL_QueryTexture(copy.upload.texture, &format, &access, &w, &h) != 0) return 0.0;
        return static_cast<double>(w) * h * SDL_BYTESPERPIXEL(format);
    }

    engine::Engine& engine_;
    std::vector<std::string> cacheKeys_;
    std::unordered_set<const engine::Texture*> seen_;
    std::unordered_set<std::string> keys_;
};

// Figures a child process reports to its parent: one "name value" line each, or an
// "error" line with the reason the run failed.
class ChildReport {
public:
    explicit ChildReport(int fd) : fd_(fd) {}
    void set(const std::string& name, double value) { text_ << name << ' ' << value << '\n'; }
    void fail(const std::string& reason) { text_ << "error " << reason << '\n'; }
    void send() {
        const std::string s = text_.str();
        for (std::size_t done = 0; done < s.size();) {
            const ssize_t n = ::write(fd_, s.data() + done, s.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
    }

private:
    int fd_;
    std::ostringstream text_;
};

// A measured run by name, given the benchmark's argument.
using ChildWork = std::function<void(ChildReport&, long arg)>;
using ChildWorks = std::map<std::string, ChildWork>;

inline constexpr const char* kChildFlag = "--memory-child";

// In a child started by runInChild (`--memory-child NAME ARG FD`): runs that work, reports
// to FD and gives the exit code; otherwise -1.
inline int childMain(int argc, char** argv, const ChildWorks& works) {
    if (argc != 5 || std::string(argv[1]) != kChildFlag) return -1;
    ChildReport report(std::atoi(argv[4]));
    if (auto it = works.find(argv[2]); it != works.end()) it->second(report, std::atol(argv[3]));
    else report.fail(std::string("no work called ") + argv[2]);
    report.send();
    return 0;
}

// Runs the work `name` in a fresh process of this program (started anew, so that it loads
// and pays for everything the game's own program does) and puts the figures it reports into
// the benchmark's counters; a failure skips the benchmark.
inline void runInChild(benchmark::State& state, const std::string& name, long arg = 0) {
    int fds[2];
    if (::pipe(fds) != 0) {
        state.SkipWithError("no pipe for the child process");
        return;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string argText = std::to_string(arg), fdText = std::to_string(fds[1]);
        char self[] = "/proc/self/exe";
        char flag[] = "--memory-child";
        std::vector<char*> args{self, flag, const_cast<char*>(name.c_str()), argText.data(), fdText.data(), nullptr};
        ::execv(self, args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError("the child process did not end normally");
        return;
    }
    std::istringstream lines(text);
    for (std::string key, rest; lines >> key && std::getline(lines, rest);) {
        if (key == "error") {
            state.SkipWithError(rest.c_str());
            return;
        }
        state.counters[key] = std::stod(rest);
    }
}

}  // namespace bench
