/*
 * Keeps the extension commands in one process-wide map, which the parser searches for names it
 * does not know and the driver searches again to run them.
 */
#include "app/script_extensions.h"

#include <map>
#include <utility>

namespace Qorbin::App {
namespace {

// Built on first use, so registering from another file's static initialiser works. std::less<>
// lets find take a string_view without building a string.
std::map<std::string, ScriptExtension, std::less<>>& Commands() {
    static std::map<std::string, ScriptExtension, std::less<>> commands;
    return commands;
}

}  // namespace

void ScriptExtensions::Register(std::string name, ScriptExtension command) {
    // Registering a name again replaces the earlier command.
    Commands()[std::move(name)] = std::move(command);
}

void ScriptExtensions::Unregister(std::string_view name) {
    auto& all = Commands();
    if (auto it = all.find(name); it != all.end()) all.erase(it);
}

void ScriptExtensions::Clear() { Commands().clear(); }

// The pointer stays valid while others register, until this entry is removed.
const ScriptExtension* ScriptExtensions::Find(std::string_view name) {
    auto& all = Commands();
    auto it = all.find(name);
    return it == all.end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptExtensions::Names() {
    std::vector<std::string> names;
    for (const auto& [name, command] : Commands()) names.push_back(name);
    return names;
}

}  // namespace Qorbin::App
