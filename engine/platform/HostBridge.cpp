/*
 * Keeps the host's methods in two maps, one per supported signature, and calls them by class path
 * and name. A call is traced first, then looked up; a miss is logged and reported through the
 * return value, so callers need not ask hasStaticMethod() beforehand.
 */
#include "engine/platform/HostBridge.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
void trace(TraceFields fields) {
    // Without a current engine there is no trace to write to, and the call goes on untraced.
    if (Engine* e = Engine::current()) e->trace().emit("host", std::move(fields));
}
}  // namespace

void HostBridge::registerStaticMethod(const std::string& classPath, const std::string& name, IntMethod method) {
    intMethods_[{classPath, name, kIntToVoid}] = std::move(method);
}

void HostBridge::registerStaticMethod(const std::string& classPath, const std::string& name,
                                      StringMethod method) {
    stringMethods_[{classPath, name, kToString}] = std::move(method);
}

bool HostBridge::hasStaticMethod(const std::string& classPath, const std::string& name,
                                 const std::string& signature) const {
    const Key key{classPath, name, signature};
    return intMethods_.count(key) > 0 || stringMethods_.count(key) > 0;
}

bool HostBridge::callStaticVoidMethod(const std::string& classPath, const std::string& name, int arg) {
    trace({{"method", name}, {"arg", arg}});
    auto it = intMethods_.find({classPath, name, kIntToVoid});
    // An entry can hold an empty std::function, which would throw when called; it is treated as a
    // missing method.
    if (it == intMethods_.end() || !it->second) {
        log("host: no static method %s.%s%s", classPath.c_str(), name.c_str(), kIntToVoid);
        return false;
    }
    IntMethod method = it->second;  // a copy: the method may register others while it runs
    method(arg);
    return true;
}

std::optional<std::string> HostBridge::callStaticStringMethod(const std::string& classPath,
                                                              const std::string& name) {
    trace({{"method", name}});
    auto it = stringMethods_.find({classPath, name, kToString});
    if (it == stringMethods_.end() || !it->second) {
        log("host: no static method %s.%s%s", classPath.c_str(), name.c_str(), kToString);
        return std::nullopt;
    }
    // Copied as in callStaticVoidMethod(): replacing this entry during the call would otherwise
    // destroy the running function.
    StringMethod method = it->second;
    return method();
}

}  // namespace engine
