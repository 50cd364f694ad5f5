#pragma once
// Calls into the host app: static methods of host classes, looked up by class path, name and
// signature (the JNI forms "(I)V" and "()Ljava/lang/String;"). The host registers what it
// provides; calling a method it does not provide is a no-op with a log line. Every call is
// traced as "host" {method, arg} ("arg" only where the method takes one).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/Service.h"

namespace engine {

class HostBridge : public Service {
public:
    static constexpr const char* kIntToVoid = "(I)V";
    static constexpr const char* kToString = "()Ljava/lang/String;";

    using IntMethod = std::function<void(int)>;
    using StringMethod = std::function<std::string()>;

    // Registering again under the same key replaces the method.
    void registerStaticMethod(const std::string& classPath, const std::string& name, IntMethod method);
    void registerStaticMethod(const std::string& classPath, const std::string& name, StringMethod method);
    bool hasStaticMethod(const std::string& classPath, const std::string& name,
                         const std::string& signature) const;

    // "(I)V": false when the host has no such method (nothing happens then).
    bool callStaticVoidMethod(const std::string& classPath, const std::string& name, int arg);
    // "()Ljava/lang/String;": nullopt when the host has no such method.
    std::optional<std::string> callStaticStringMethod(const std::string& classPath, const std::string& name);

private:
    using Key = std::tuple<std::string, std::string, std::string>;  // class path, name, signature
    std::map<Key, IntMethod> intMethods_;
    std::map<Key, StringMethod> stringMethods_;
};

}  // namespace engine
