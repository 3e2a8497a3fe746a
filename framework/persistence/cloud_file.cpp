/*
 * Sends save reads and writes through one replaceable manager, and implements the manager that
 * pairs a local folder with a cloud folder. Facade calls reach the current manager, which is
 * created on first use; facade writes first move aside any copy marked as damaged. Inside the
 * manager a write goes to the local folder and then to the cloud one, while a read looks up both
 * copies and picks one. The current manager and the damage marks are shared by the whole process
 * and reset with each World.
 */
#include "framework/persistence/cloud_file.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/static_state.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using TimePoint = std::chrono::system_clock::time_point;

// A function-local static is built on first use, so it is ready whichever file's static objects
// are initialised first.
std::unique_ptr<CloudFile::FileManager>& Current() {
  static std::unique_ptr<CloudFile::FileManager> manager;
  return manager;
}

std::set<std::string, std::less<>>& DamagedFiles() {
  static std::set<std::string, std::less<>> files;
  return files;
}

std::unique_ptr<CloudFile::FileManager> DataFolderManager() {
  const fs::path root = engine::FileStore::DefaultDataRoot();
  // Both folders are the same root, so sameFolder_ becomes true and each save is written once.
  return std::make_unique<CloudFile::CloudFileManager>(root, root, false, false);
}

// The data folder is the host's choice, set before the World that this reset follows.
const engine::ResetOnWorld kReset([] {
  Current() = DataFolderManager();
  DamagedFiles().clear();
});

// Before the first write over a file marked damaged.
void KeepDamagedAside(std::string_view method, std::string_view file) {
  const auto marked = DamagedFiles().find(file);
  if (marked == DamagedFiles().end()) return;
  // The mark goes before the move is tried, so there is one attempt per mark: after a failure the
  // write still proceeds, and later writes skip this step. If no copy exists, the list is empty
  // and nothing is logged.
  DamagedFiles().erase(marked);
  const std::optional<CloudFile::Lines> kept = CloudFile::fileManager().keepAside(file);
  if (!kept) {
    engine::Log::Error("CloudFile.{}(): '{}' was damaged when it was loaded and could not be kept aside; wrote over it",
                       method, file);
    return;
  }
  for (const std::string& path : *kept) {
    engine::Log::Warning("CloudFile.{}(): '{}' was damaged when it was loaded; kept it aside as '{}' before writing "
                         "over it",
                         method, file, path);
  }
}

// Changes ASCII letters only, whatever the locale: "Save.DAT" becomes "save.dat", and the bytes of
// multi-byte UTF-8 characters stay as they are.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return out;
}

// weakly_canonical resolves links and dots and accepts a path whose tail does not exist yet. If it
// fails for either path, the normalised spellings are compared instead.
bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ea;
  std::error_code eb;
  const fs::path ca = fs::weakly_canonical(a, ea);
  const fs::path cb = fs::weakly_canonical(b, eb);
  if (ea || eb) return a.lexically_normal() == b.lexically_normal();
  return ca == cb;
}

// What a read of the name would open: anything but a folder.
bool Holds(const engine::FileStore& store, std::string_view name) {
  return store.IsTaken(name) && !store.IsFolder(name);
}

// Regular files directly in the store's folder, as full paths.
std::vector<std::string> FilesIn(const engine::FileStore& store) {
  std::vector<std::string> out;
  if (const auto names = store.ListDirectory()) {
    for (const std::string& name : *names) {
      if (store.Exists(name)) out.push_back((store.Root() / name).string());
    }
  }
  return out;
}

}  // namespace

// sameFolder_ reads both stores' roots. Members are initialised in the order of their declaration,
// so it must stay declared after base_ and cloud_.
CloudFile::CloudFileManager::CloudFileManager(fs::path basePath, fs::path cloudPath, bool localReadOnly,
                                              bool caseInsesitive)
    : base_(std::move(basePath)),
      cloud_(std::move(cloudPath)),
      localReadOnly_(localReadOnly),
      caseInsesitive_(caseInsesitive),
      sameFolder_(SameFolder(base_.Root(), cloud_.Root())) {}

std::string CloudFile::CloudFileManager::NameToWrite(std::string_view file) const {
  return caseInsesitive_ ? Lower(file) : std::string(file);
}

bool CloudFile::CloudFileManager::exists(std::string_view file) const { return exists(file, false); }

bool CloudFile::CloudFileManager::exists(std::string_view file, bool ignoreBasePath) const {
  const auto in = [&](const engine::FileStore& store) {
    return Holds(store, file) || (caseInsesitive_ && Holds(store, Lower(file)));
  };
  return in(cloud_) || (!ignoreBasePath && in(base_));
}

bool CloudFile::CloudFileManager::deleteFile(std::string_view file) {
  const std::string name = NameToWrite(file);
  bool gone = true;
  // A copy that is not there counts as gone, so deleting a missing file answers true. Delete
  // stands left of && so that it runs whatever the earlier result was.
  if (Holds(cloud_, name)) gone = cloud_.Delete(name) && gone;
  // Looks again after the cloud deletion: when both folders are one, the file has already gone and
  // is not deleted twice.
  if (Holds(base_, name)) gone = base_.Delete(name) && gone;
  return gone;
}

template <typename T>
bool CloudFile::CloudFileManager::WriteBoth(std::string_view file, const T& write) {
  const std::string name = NameToWrite(file);
  // The local copy goes first, and its failure ends the write before the cloud copy is touched.
  // With a single folder or a read-only local one, only the cloud write below runs.
  if (!sameFolder_ && !localReadOnly_ && !write(base_, name)) return false;
  return write(cloud_, name);
}

bool CloudFile::CloudFileManager::writeAllBytes(std::string_view file, std::span<const std::uint8_t> bytes) {
  return WriteBoth(file,
                   [&](engine::FileStore& store, const std::string& name) { return store.WriteBytes(name, bytes); });
}

bool CloudFile::CloudFileManager::writeAllText(std::string_view file, std::string_view text) {
  return WriteBoth(file,
                   [&](engine::FileStore& store, const std::string& name) { return store.WriteText(name, text); });
}

// Settles the name for each folder separately. Asked for "Save.dat" without regard to case, with
// "save.dat" in the cloud and only "Save.dat" locally, it answers those two different names. The
// lower-case name has priority because it is the one writes use.
CloudFile::CloudFileManager::Copies CloudFile::CloudFileManager::FindCopies(std::string_view file) const {
  Copies c;
  const std::string lower = caseInsesitive_ ? Lower(file) : std::string();
  c.cloudName = caseInsesitive_ && Holds(cloud_, lower) ? lower : std::string(file);
  c.localName = caseInsesitive_ && Holds(base_, lower) ? lower : std::string(file);
  c.cloud = Holds(cloud_, c.cloudName);
  c.local = Holds(base_, c.localName);
  return c;
}

// Times matter only when both copies exist. If either time could not be read, or they are equal,
// the cloud copy is taken.
bool CloudFile::CloudFileManager::PreferLocal(const Copies& copies, std::optional<TimePoint> cloudTime,
                                              std::optional<TimePoint> localTime) {
  if (!copies.cloud) return true;
  if (!copies.local) return false;
  return cloudTime && localTime && *cloudTime < *localTime;
}

std::optional<CloudFile::Bytes> CloudFile::CloudFileManager::readAllBytes(std::string_view file) const {
  const Copies c = FindCopies(file);
  if (!c.cloud && !c.local) return std::nullopt;
  const bool both = c.cloud && c.local;
  // The times are fetched only when both copies exist; otherwise existence alone decides.
  const bool local = PreferLocal(c, both ? cloud_.LastWriteTime(c.cloudName) : std::nullopt,
                                 both ? base_.LastWriteTime(c.localName) : std::nullopt);
  return local ? base_.ReadBytes(c.localName, kMaxSaveFileBytes) : cloud_.ReadBytes(c.cloudName, kMaxSaveFileBytes);
}

std::optional<CloudFile::Lines> CloudFile::CloudFileManager::readAllLines(std::string_view file) const {
  const Copies c = FindCopies(file);
  if (!c.cloud && !c.local) return std::nullopt;
  const bool both = c.cloud && c.local;
  // The cloud side gets a fixed time here instead of the file's own. With a local copy from 2020
  // and a cloud copy from 2021, this reads the local one, where readAllBytes would read the cloud
  // one.
  const bool local = PreferLocal(c, both ? std::optional(getCloudContentChangedTime(file)) : std::nullopt,
                                 both ? base_.LastWriteTime(c.localName) : std::nullopt);
  return local ? base_.ReadLines(c.localName, kMaxSaveFileBytes) : cloud_.ReadLines(c.cloudName, kMaxSaveFileBytes);
}

std::optional<CloudFile::Lines> CloudFile::CloudFileManager::listAllFiles() const {
  Lines all = FilesIn(cloud_);
  if (sameFolder_) return all;
  for (std::string& path : FilesIn(base_)) {
    // Full paths are compared, so a name present in two different folders is listed once for each.
    if (std::find(all.begin(), all.end(), path) == all.end()) all.push_back(std::move(path));
  }
  return all;
}

// Touches the same folders as WriteBoth, under the same name. One failed move makes the whole
// answer none, even if the other copy has already been moved.
std::optional<CloudFile::Lines> CloudFile::CloudFileManager::keepAside(std::string_view file) {
  const std::string name = NameToWrite(file);
  Lines kept;
  bool whole = true;
  const auto keep = [&](engine::FileStore& store) {
    if (!Holds(store, name)) return;
    if (const auto aside = store.KeepAside(name)) {
      kept.push_back((store.Root() / *aside).string());
    } else {
      whole = false;
    }
  };
  keep(cloud_);
  if (!sameFolder_ && !localReadOnly_) keep(base_);
  if (!whole) return std::nullopt;
  return kept;
}

TimePoint CloudFile::CloudFileManager::getCloudContentChangedTime(std::string_view /*file*/) const {
  using namespace std::chrono;
  return sys_days{year{2011} / November / day{11}};
}

// The reference holds only until Initialise or a new World replaces the manager, so fetch it for
// each use rather than storing it.
CloudFile::FileManager& CloudFile::fileManager() {
  if (!Current()) Current() = DataFolderManager();
  return *Current();
}

void CloudFile::markDamaged(std::string_view file) { DamagedFiles().emplace(file); }

bool CloudFile::writeAllBytes(std::string_view file, std::span<const std::uint8_t> bytes) {
  // Must come before the write, which replaces the damaged contents. The mark is found only under
  // the exact spelling given to markDamaged.
  KeepDamagedAside("writeAllBytes", file);
  return fileManager().writeAllBytes(file, bytes);
}

bool CloudFile::writeAllText(std::string_view file, std::string_view text) {
  KeepDamagedAside("writeAllText", file);
  return fileManager().writeAllText(file, text);
}

// Destroys the previous manager but keeps the damage marks. Call it after the World is created,
// since that creation puts the data folder's manager back.
void CloudFile::Initialise(fs::path localPath, fs::path cloudPath, bool localReadOnly, bool caseInsesitive) {
  Current() =
      std::make_unique<CloudFileManager>(std::move(localPath), std::move(cloudPath), localReadOnly, caseInsesitive);
}

}  // namespace game
