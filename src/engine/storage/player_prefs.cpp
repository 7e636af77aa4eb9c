/*
 * Keeps preferences in three maps inside data_, one per value type, and moves them to and from a
 * JSON file through Storage. Load() replaces the maps with what the file holds, the getters and
 * setters touch memory alone, and Save() writes the whole image back. Each setter goes through
 * Erase() first, so a key sits in at most one map. A file-level pointer names the instance that
 * Current() hands out.
 */
#include "engine/storage/player_prefs.h"

#include "engine/core/log.h"
#include "engine/storage/storage.h"

namespace engine {

namespace {

PlayerPrefs* gCurrent = nullptr;

template <class Map>
auto FindKey(const Map& map, std::string_view key) {
    return map.find(std::string(key));
}

}  // namespace

PlayerPrefs::PlayerPrefs(Storage& storage, std::string fileName)
    : storage_(storage), fileName_(std::move(fileName)) {
    // Without a storage directory there is nothing to load, and Exists() would log an error for
    // the attempt.
    if (storage_.IsValid()) Load();
}

PlayerPrefs::~PlayerPrefs() {
    if (gCurrent == this) gCurrent = nullptr;
}

PlayerPrefs& PlayerPrefs::Current() {
    if (gCurrent) return *gCurrent;
    static PlayerPrefs memoryOnly(Storage::Current());
    return memoryOnly;
}

void PlayerPrefs::SetCurrent(PlayerPrefs* prefs) { gCurrent = prefs; }

bool PlayerPrefs::HasCurrent() { return gCurrent != nullptr; }

void PlayerPrefs::Load() {
    data_ = {};
    // No file yet is the normal first start: empty preferences and no log line.
    if (!storage_.Exists(fileName_)) return;
    auto text = storage_.ReadAllText(fileName_);
    if (text && FromJson(*text, data_, fileName_)) return;
    // Keep the broken file for a human to look at; a later Save() must not destroy it.
    Log::Error("PlayerPrefs: " + fileName_ + " is unreadable; starting with empty preferences");
    storage_.KeepAside(fileName_);
    // The parse wrote straight into data_, so anything a failed one left there is dropped.
    data_ = {};
}

bool PlayerPrefs::Save() { return storage_.WriteAllText(fileName_, ToJson(data_)); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const {
    auto it = FindKey(data_.ints, key);
    return it == data_.ints.end() ? defaultValue : it->second;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
    auto it = FindKey(data_.floats, key);
    return it == data_.floats.end() ? defaultValue : it->second;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = FindKey(data_.strings, key);
    return it == data_.strings.end() ? std::string(defaultValue) : it->second;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    // Clears the key in all three maps: after SetFloat("volume", 0.5f), SetInt("volume", 3) must
    // not leave the float behind.
    Erase(key);
    data_.ints[std::string(key)] = value;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Erase(key);
    data_.floats[std::string(key)] = value;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Erase(key);
    data_.strings[std::string(key)] = std::string(value);
}

bool PlayerPrefs::HasKey(std::string_view key) const {
    return FindKey(data_.ints, key) != data_.ints.end() || FindKey(data_.floats, key) != data_.floats.end() ||
           FindKey(data_.strings, key) != data_.strings.end();
}

void PlayerPrefs::Erase(std::string_view key) {
    std::string k(key);
    data_.ints.erase(k);
    data_.floats.erase(k);
    data_.strings.erase(k);
}

void PlayerPrefs::DeleteKey(std::string_view key) { Erase(key); }

void PlayerPrefs::DeleteAll() { data_ = {}; }

}  // namespace engine
