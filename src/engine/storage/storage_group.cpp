// Storage groups: several files that reach the disk together. The group is first
// written as one file (atomically, like any other), then file by file; a crash
// after the first write is finished at the next open, one before it loses the
// whole group. Either way no file of the group is seen without the others.
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/storage.h"

namespace engine {

namespace {

using Files = std::vector<std::pair<std::string, std::optional<std::string>>>;

// {"files":[{"name":"a.json","text":"..."},{"name":"b.json","deleted":true}]}
std::string PendingText(const Files& files) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, text] : files) {
        nlohmann::json entry = {{"name", name}};
        if (text) {
            entry["text"] = *text;
        } else {
            entry["deleted"] = true;
        }
        list.push_back(std::move(entry));
    }
    return nlohmann::json{{"files", std::move(list)}}.dump();
}

// The files of a pending group, or nullopt when the text is not one.
std::optional<Files> ReadPending(const std::string& text) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object() || !root.contains("files") || !root["files"].is_array()) return std::nullopt;
    Files files;
    for (const nlohmann::json& entry : root["files"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) return std::nullopt;
        std::string name = entry["name"].get<std::string>();
        if (name == Storage::kPendingGroupFile) return std::nullopt;
        if (entry.contains("text") && entry["text"].is_string()) {
            files.emplace_back(std::move(name), entry["text"].get<std::string>());
        } else if (entry.value("deleted", false) == true) {
            files.emplace_back(std::move(name), std::nullopt);
        } else {
            return std::nullopt;
        }
    }
    return files;
}

}  // namespace

const std::optional<std::string>* Storage::HeldFiles::Find(const std::string& relative) const {
    for (const auto& [name, text] : files) {
        if (name == relative) return &text;
    }
    return nullptr;
}

void Storage::HeldFiles::Hold(const std::string& relative, std::optional<std::string> text) {
    for (auto& [name, held] : files) {
        if (name == relative) {
            held = std::move(text);
            return;
        }
    }
    files.emplace_back(relative, std::move(text));
}

Storage::Group::Group(Storage& storage) : storage_(storage) { storage_.OpenGroup(); }

Storage::Group::~Group() { Commit(); }

bool Storage::Group::Commit() {
    if (done_) return true;
    done_ = true;
    return storage_.CloseGroup();
}

void Storage::OpenGroup() {
    if (!held_) held_ = std::make_unique<HeldFiles>();
    ++held_->depth;
}

bool Storage::CloseGroup() {
    if (!held_ || --held_->depth > 0) return true;
    const Files files = std::move(held_->files);
    held_.reset();
    if (files.empty()) return true;
    if (files.size() == 1) return ApplyGroup(files);  // one file is atomic by itself
    // Written before any of its files: from here a crash cannot leave half of the group.
    const bool pending = WriteAllText(kPendingGroupFile, PendingText(files));
    if (!pending) Log::Error("Storage: the save group could not be written as one; writing its files one by one");
    const bool ok = ApplyGroup(files);
    // Removed even after a failed file: a later start must not put these old texts back
    // over newer ones written in the meantime.
    if (pending) Delete(kPendingGroupFile);
    return ok && pending;
}

bool Storage::ApplyGroup(const Files& files) {
    // In order; the files after a failed one keep their old texts, as they would
    // have had the group never been written.
    for (const auto& [name, text] : files) {
        if (!(text ? WriteAllText(name, *text) : Delete(name))) return false;
    }
    return true;
}

void Storage::FinishPendingGroup() {
    if (!Exists(kPendingGroupFile)) return;
    std::optional<std::string> text = ReadAllText(kPendingGroupFile);
    std::optional<Files> files = text ? ReadPending(*text) : std::nullopt;
    if (!files) {
        Log::Error(std::string("Storage: ") + kPendingGroupFile + " is no save group; keeping it aside");
        KeepAside(kPendingGroupFile);
        return;
    }
    Log::Warning("Storage: finishing a save the app's end interrupted (" + std::to_string(files->size()) + " files)");
    ApplyGroup(*files);
    Delete(kPendingGroupFile);
}

}  // namespace engine
