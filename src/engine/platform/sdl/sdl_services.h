#pragma once
// The few system services Platform takes from SDL, behind plain types.

#include <string>

namespace engine::sdl {

// Hands the URL to the system's browser or mail app; false (with `error`) when it cannot.
bool OpenUrl(const std::string& url, std::string* error);
// SDL's platform name: "Linux", "Android", "Windows", "Mac OS X", "iOS".
std::string PlatformName();
// Android: what the system back key does (the activity finishes, or its task goes
// back); false elsewhere, where the app closes itself.
bool SystemBack();

}  // namespace engine::sdl
