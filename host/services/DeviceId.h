#pragma once
// The desktop's stand-in for a device identifier: random, made once and kept in the writable
// folder. It is handed to the game through the host bridge and never sent over the network.

#include <filesystem>
#include <string>

namespace host {

// 32 lower-case hex digits from "device-id" in `writableDir`, created there when missing or
// damaged. Where the folder cannot be written, a fresh identifier is returned (and logged).
std::string loadOrCreateDeviceId(const std::filesystem::path& writableDir);
// Deletes the stored identifier ("forget everything"); false (and logged) when it stays.
bool forgetDeviceId(const std::filesystem::path& writableDir);

}  // namespace host
