/*
 * Obtains an identifier for the device and leaves it in the static strings of DeviceID. On Android
 * it comes from the readSecureSetting bridge; elsewhere it is a hash of the machine id file.
 */
#include "services/device_id.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "engine/core/log.h"

namespace Qorbin::Util {

bool DeviceID::GetDeviceId(bool silent) {
#if defined(__ANDROID__)
    // The bridge must be set before this call; an unset one counts as unreadable, and android_id
    // then keeps its former value.
    std::optional<std::string> id = readSecureSetting ? readSecureSetting("android_id") : std::nullopt;
    if (id) {
        android_id = *id;
        if (!silent) engine::Log::Info("DeviceID: read the Android id");
        return true;
    }
    if (!silent) engine::Log::Warning("DeviceID: the Android id could not be read");
    return false;
#else
    custom_id = DeviceUniqueIdentifier();
    if (!silent) engine::Log::Info("DeviceID: not a phone; the engine's device identifier is kept");
    return false;
#endif
}

std::string DeviceID::DeviceUniqueIdentifier() {
    std::string machine;
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        // A missing or empty first file falls through to the second.
        if (in && std::getline(in, machine) && !machine.empty()) break;
    }
    if (machine.empty()) return "unknown";
    // FNV-1a, twice with different seeds, for 32 hex digits.
    auto hash = [&](uint64_t h) {
        // The unsigned char keeps bytes above 127 from being sign-extended; the product wraps at
        // 64 bits.
        for (unsigned char c : machine) h = (h ^ c) * 1099511628211ull;
        return h;
    };
    // 32 digits and the terminating zero.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hash(14695981039346656037ull)),
                  static_cast<unsigned long long>(hash(0x9e3779b97f4a7c15ull)));
    return text;
}

}  // namespace Qorbin::Util
