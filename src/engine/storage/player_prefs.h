#pragma once
// The key-value preference store: ints, floats and strings by key, kept in memory
// and persisted as one JSON file ("PlayerPrefs.json") in private storage, written
// atomically on Save(). A key holds one value of one type: setting it with another
// type replaces it, and reading it as another type gives the default.
//
// File: {"ints":{"key":1},"floats":{"key":0.5},"strings":{"key":"text"}}.
// An unreadable file is logged and kept aside ("PlayerPrefs.json.broken-1"), never
// overwritten; the prefs then start empty.

#include <map>
#include <string>
#include <string_view>

#include "engine/storage/json_record.h"

namespace engine {

class Storage;

// The image of the prefs file.
struct PlayerPrefsData {
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
};
CRUMBELLE_RECORD(PlayerPrefsData, ints, floats, strings)

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "PlayerPrefs.json";

    // Loads `fileName` from `storage` (which must outlive the prefs).
    explicit PlayerPrefs(Storage& storage, std::string fileName = kFileName);
    ~PlayerPrefs();
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    // The prefs the game uses, set by the app at start. Without one, a memory-only
    // store (over the unconfigured storage) whose Save() fails with a log line.
    static PlayerPrefs& Current();
    // Makes `prefs` current (null: back to the memory-only one). Not owned.
    static void SetCurrent(PlayerPrefs* prefs);
    // True when the app has set its prefs (Current() is not the memory-only store).
    static bool HasCurrent();

    // Typed values by key; a Get of a missing key, or of one holding another type,
    // gives `defaultValue`. A Set replaces whatever the key held (saved on Save()).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);

    // True when the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    // Removes one key / every key (saved on Save()).
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file atomically; false (logged) when it could not be written.
    bool Save();
    // Re-reads the file, dropping unsaved changes (an unreadable file is kept aside).
    void Load();

    // Every key and value as held now, saved or not.
    const PlayerPrefsData& Data() const { return data_; }

private:
    void Erase(std::string_view key);

    Storage& storage_;
    std::string fileName_;
    PlayerPrefsData data_;
};

}  // namespace engine
