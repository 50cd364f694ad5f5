#pragma once

namespace engine {

// The program's launch object: the host calls it once after start-up and whenever the app
// loses or regains the foreground.
class Application {
public:
    virtual ~Application() = default;
    // Returns false when the app cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
