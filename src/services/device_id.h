#pragma once
// The device's identifier. On Android the secure setting "android_id", read
// through the platform's bridge; elsewhere the engine's device identifier. No
// flow of the game asks for it; the values are never written to the log.
//
//   if (Util::DeviceID::GetDeviceId(true)) use(Util::DeviceID::android_id);

#include <functional>
#include <optional>
#include <string>

namespace Qorbin::Util {

class DeviceID {
public:
    inline static std::string android_id;
    inline static std::string ios_id;  // never set
    inline static std::string custom_id;

    // True when android_id was read (Android only); elsewhere keeps the engine's
    // device identifier in custom_id and answers false. `silent`: no log line.
    static bool GetDeviceId(bool silent);

    // The bridge to Android's secure settings: the value of a key, if readable.
    inline static std::function<std::optional<std::string>(const std::string& key)> readSecureSetting;

    // A stable identifier of this machine: a hash of its machine id (not the id
    // itself), or "unknown" when there is none.
    static std::string DeviceUniqueIdentifier();
};

}  // namespace Qorbin::Util
