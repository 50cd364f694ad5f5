/*
 * Learns which accelerated renderer SDL picks by making one in a forked child and reading a short
 * text answer back through a pipe. The child brings up video, makes a hidden window and a
 * renderer, writes what it found and exits. The parent gathers the text until end of file or a
 * deadline, reaps the child and only then decodes the answer. The in-process variant is the same
 * renderer step the child runs, so both report backend and device alike.
 */
#include "engine/platform/AcceleratedProbe.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// GL_RENDERER of the current OpenGL context, "" where it cannot be read.
std::string currentGlRenderer() {
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // The function pointer comes from SDL at run time and needs a current context; a failed lookup
    // gives an empty name.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// The child's answer: "+backend\ndevice" or "-reason".
[[noreturn]] void answerAndExit(int fd, const std::function<bool()>& setUp) {
    std::string answer;
    // The check compiles a shader or two that nobody needs again: Mesa would keep them in
    // the user's ~/.cache (found through the password file, whatever HOME says).
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    ::setenv("MESA_GLSL_CACHE_DISABLE", "true", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        answer = std::string("-no display: ") + SDL_GetError();
    } else if (setUp && !setUp()) {
        answer = "-no display";
    } else {
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer = nullptr;
        std::string why;
        std::optional<AcceleratedRenderer> found;
        if (window) found = makeAccelerated(window, renderer, why);
        else why = std::string("no window: ") + SDL_GetError();
        // Backend "opengl" with device "X" travels as "+opengl\nX". The newline is sent even when
        // the device is empty, because the parent needs it to split the two.
        answer = found ? "+" + found->backend + "\n" + found->device : "-" + why;
    }
    // A pipe may take fewer bytes than offered, so each round goes on from where the last write
    // ended.
    for (std::size_t sent = 0; sent < answer.size();) {
        const ssize_t n = ::write(fd, answer.data() + sent, answer.size() - sent);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    // No destructors, no atexit handlers: they belong to the parent.
    ::_exit(0);
}

}  // namespace

std::optional<AcceleratedRenderer> makeAccelerated(SDL_Window* window, SDL_Renderer*& made, std::string& why) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nullptr);
    made = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!made) {
        why = std::string("no accelerated renderer: ") + SDL_GetError();
        return std::nullopt;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(made, &info);
    // `info` starts zeroed, so a failed query leaves a null name and an empty backend. The device
    // is filled in only for backends whose name begins with "opengl", such as "opengles2"; for
    // others it stays empty.
    AcceleratedRenderer found{info.name ? info.name : "", ""};
    // SDL's OpenGL renderers leave their context current once made.
    if (found.backend.rfind("opengl", 0) == 0) found.device = currentGlRenderer();
    return found;
}

std::optional<AcceleratedRenderer> probeAcceleratedApart(const std::function<bool()>& setUp, std::string& why,
                                                         int timeoutMs) {
    int fds[2];
    if (::pipe(fds) != 0) {
        why = std::string("cannot check the accelerated renderer: ") + std::strerror(errno);
        return std::nullopt;
    }
    // After the fork each side closes the pipe end it does not use. The parent must drop its write
    // end, or read() would never report end of file when the child exits.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        answerAndExit(fds[1], setUp);
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        why = std::string("cannot check the accelerated renderer: ") + std::strerror(errno);
        return std::nullopt;
    }

    std::string answer;
    bool timedOut = false;
    // The deadline is fixed once, so interrupted polls and answers arriving in pieces do not
    // stretch the total wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        // The time left is cut to whole milliseconds: with 0.4 ms to go it is 0, poll() is skipped
        // and the wait counts as timed out.
        const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        char buffer[512];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the child is done
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (timedOut) ::kill(child, SIGKILL);
    // The wait reaps the child so that no zombie stays behind. On a timeout the kill has to come
    // first, or a hung child would block here.
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }

    if (timedOut) {
        why = "the accelerated renderer did not answer in " + std::to_string(timeoutMs) + " ms";
        return std::nullopt;
    }
    if (answer.size() > 1 && answer[0] == '+') {
        // For "+opengl\nX" the newline is at 7, so the backend is the 6 characters from 1 and the
        // device starts at 8.
        const std::size_t end = answer.find('\n');
        if (end != std::string::npos) return AcceleratedRenderer{answer.substr(1, end - 1), answer.substr(end + 1)};
    }
    // A child that died before writing leaves an empty answer, which gets the general message, as
    // does a "+" answer without its newline.
    why = answer.size() > 1 && answer[0] == '-' ? answer.substr(1) : "the check of the accelerated renderer failed";
    return std::nullopt;
}

}  // namespace engine
