#pragma once
// Where the app finds its shipped assets and its private storage.

#include <string>
#include <vector>

namespace Qorbin::App {

// The shipped assets directory, the first that exists of: $CRUMBELLE_ASSETS,
// the checkout's assets/ this binary was built from, then ../../../assets and
// ../assets and ./assets next to the executable. Empty when none exists.
std::string FindAssetsDir(const std::string& argv0);

// The resource search roots: the --resources directories as given, then the assets.
std::vector<std::string> ResourceRoots(const std::vector<std::string>& overrides, const std::string& assets);

// The platform's private directory for this app ("Qorbin", "Crumbelle"), created
// when missing; empty when there is none.
std::string DefaultStorageDir();

}  // namespace Qorbin::App
