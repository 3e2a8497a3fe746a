/*
 * Gives the game named files kept below one root folder, with reads capped in size and whole-file
 * writes that go through a temporary file. A name is first checked as text by Resolve, then Locate
 * or OpenFolder walks from the root one component at a time and hands back an open folder
 * descriptor. The system calls on the last component work relative to that descriptor, so a path
 * swapped for a link midway does not redirect them. WriteWhole fills a hidden temporary file
 * beside the target and renames it over the name; RemoveAbandonedTemporaryFiles clears up those
 * that a crash left. Failures are logged with the method, the reason and the outcome, while the
 * return value tells the caller.
 */
#include "engine/storage/file_store.h"

#include "engine/core/log.h"

#include <fmt/format.h>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::size_t kTemporaryRandomLength = 6;  // as the XXXXXX of mkstemp, which the data folder probe uses

// The static sits inside the function so that it is constructed on first use, even when a store is
// built during static initialisation. An empty optional means that DefaultDataRoot works the
// folder out from the environment.
std::optional<fs::path>& DefaultRootSetting() {
  static std::optional<fs::path> root;
  return root;
}

std::string Reason(int error) { return std::error_code(error, std::generic_category()).message(); }

// Takes the errno as an argument instead of reading it here, since a close, an unlink or another
// check made before logging may already have replaced it.
void LogOsFailure(std::string_view method, std::string_view verb, const fs::path& path, int error,
                  std::string_view outcome) {
  Log::Error("FileStore.{}(): could not {} '{}': {}, {}", method, verb, path.string(), Reason(error), outcome);
}

// The reason a name is refused, or none when it is safe.
std::optional<std::string_view> NameFault(std::string_view name) {
  if (name.empty()) return "it is empty";
  if (name.front() == '/') return "it is absolute";
  if (name.find('\0') != std::string_view::npos) return "it holds a NUL character";
  std::size_t start = 0;
  // The bound is <= so that the part after a final slash is visited too. For "a/.." the parts are
  // "a" (start 0, end 1) and ".." (start 2, end 4), and the second is refused. Only a part that
  // equals ".." counts, so "a..b" and "..." pass.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return "it leaves the data folder";
    start = end + 1;
  }
  return std::nullopt;
}

constexpr std::string_view kTemporaryLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// ".<name>.tmp-XXXXXX", the X from kTemporaryLetters as mkstemp picks them: hidden, and
// recognisable so that listings leave it out and the start-up sweep removes nothing else.
bool IsTemporaryName(std::string_view fileName) {
  // The tail is 5 + 6 = 11 characters, and the test below asks for more than 12: the leading dot,
  // at least one character of the name, then the tail. ".a.tmp-AbC123" has 13 and is the shortest
  // form that passes.
  const std::size_t tail = kTemporaryMarker.size() + kTemporaryRandomLength;
  if (fileName.size() <= tail + 1 || fileName.front() != '.') return false;
  if (fileName.substr(fileName.size() - tail, kTemporaryMarker.size()) != kTemporaryMarker) return false;
  const std::string_view random = fileName.substr(fileName.size() - kTemporaryRandomLength);
  return random.find_first_not_of(kTemporaryLetters) == std::string_view::npos;
}

// Closes its descriptor when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  // Swapping leaves the old descriptor in the temporary on the right-hand side, which closes it as
  // it dies. OpenFolder relies on this: each step down assigns the child and thereby closes the
  // parent.
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  [[nodiscard]] int get() const { return fd_; }
  [[nodiscard]] bool ok() const { return fd_ >= 0; }

 private:
  int fd_;
};

// The components of a safe name, without empty and "." ones.
std::vector<std::string_view> Components(std::string_view name) {
  // "a//./b/" gives "a" and "b", while "." gives no parts at all, which callers take as the root
  // itself. The parts are views into the name, so its storage must outlive them.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

constexpr std::string_view kLinkReason = "it is a link, which is not followed";

// Looks at the entry itself and answers false when it cannot be inspected. It may change errno, so
// callers save theirs first.
bool IsLinkAt(int folder, const char* leaf) {
  struct stat info {};
  return ::fstatat(folder, leaf, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

// A folder under the root, opened without following a link below the root (the root itself is
// the host's choice and may be reached through links). `error` is the errno of the failure;
// `link`, when set, names the component that is a link.
struct OpenedFolder {
  Descriptor folder;
  int error = 0;
  std::string link;
};

// Walks down from the root holding one open folder at a time. On success `folder` is open and
// `error` is 0; on failure `folder` is closed and `error` is set. With `make`, the root and the
// missing components are created on the way, and those made before a later failure stay.
OpenedFolder OpenFolder(const fs::path& root, std::span<const std::string_view> components, bool make) {
  OpenedFolder out;
  if (make) {
    std::error_code ignored;  // a failure shows in the open that follows
    fs::create_directories(root, ignored);
  }
  out.folder = Descriptor(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!out.folder.ok()) {
    out.error = errno;
    return out;
  }
  std::string walked;
  for (const std::string_view part : components) {
    const std::string component(part);
    if (!walked.empty()) walked += '/';
    walked += component;
    // Opening relative to the parent's descriptor with O_NOFOLLOW checks this one component; a
    // single open of the joined path would guard only the last component and follow links in the
    // middle.
    int fd = ::openat(out.folder.get(), component.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Only a missing component is made. The new folder is then opened with the same flags, so
    // whatever stands at that name by then still has to be a real folder.
    if (fd < 0 && errno == ENOENT && make && ::mkdirat(out.folder.get(), component.c_str(), 0755) == 0) {
      fd = ::openat(out.folder.get(), component.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
      // The errno is saved before the link check, which may overwrite it. The check is needed
      // because O_DIRECTORY can answer ENOTDIR for a link as well as for a plain file, so the
      // errno alone does not tell them apart.
      out.error = errno;
      if (IsLinkAt(out.folder.get(), component.c_str())) out.link = walked;
      out.folder = Descriptor();
      return out;
    }
    out.folder = Descriptor(fd);
  }
  return out;
}

// ENOTDIR counts as missing because a plain file stands where a folder was expected: with a file
// "a", nothing can exist at "a/b".
bool IsMissing(int error) { return error == ENOENT || error == ENOTDIR; }

// A name split into its opened folder and the last component.
struct Place {
  fs::path path;  // for log lines
  // Kept open while the caller works on the leaf, so that its calls reach the folder that was
  // checked even if the path is renamed meanwhile.
  Descriptor folder;
  std::string leaf;
};

// Opens the folder that holds the name, making missing folders when `make`. A failure is logged
// (as `verb` on the path, or as making the folder), except that a missing folder is quiet when
// `quietWhenMissing`; `error` receives the errno either way.
std::optional<Place> Locate(const fs::path& root, const fs::path& path, std::string_view name, bool make,
                            std::string_view method, std::string_view verb, std::string_view outcome,
                            bool quietWhenMissing, int* error = nullptr) {
  // "saves/one/game.dat" opens "saves" and "saves/one" and leaves "game.dat" as the leaf, which is
  // not examined here: whether it exists or is a link is for the caller to handle. A name without
  // real components, such as ".", gets the leaf "." in the root.
  std::vector<std::string_view> parts = Components(name);
  std::string leaf = parts.empty() ? std::string(".") : std::string(parts.back());
  if (!parts.empty()) parts.pop_back();
  OpenedFolder opened = OpenFolder(root, parts, make);
  // A link is reported as ELOOP whatever the open answered. Otherwise its ENOTDIR would pass
  // IsMissing, and Delete would report success for a name behind a link.
  if (error) *error = opened.link.empty() ? opened.error : ELOOP;
  if (opened.folder.ok()) return Place{path, std::move(opened.folder), std::move(leaf)};
  if (!opened.link.empty()) {
    Log::Error("FileStore.{}(): refused '{}': '{}' is a link, which is not followed, {}", method, path.string(),
               opened.link, outcome);
  } else if (make) {
    LogOsFailure(method, "create the folder", path.parent_path(), opened.error, outcome);
  } else if (!(quietWhenMissing && IsMissing(opened.error))) {
    LogOsFailure(method, verb, path, opened.error, outcome);
  }
  return std::nullopt;
}

// A name for a temporary file, unique enough that a clash (answered by another try) is rare.
std::string TemporaryName(std::string_view leaf) {
  static std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kTemporaryLetters.size() - 1);
  std::string name = ".";
  name += leaf;
  name += kTemporaryMarker;
  for (std::size_t i = 0; i < kTemporaryRandomLength; ++i) name += kTemporaryLetters[pick(generator)];
  return name;
}

// A write may accept fewer bytes than offered, so the rest is offered again: if 4 of 10 are taken,
// the next call gets the remaining 6. On false, errno holds the cause and part of the data may
// already be in the file. Empty data succeeds without a call.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The rename is durable only once its folder is flushed too; some file systems refuse to flush a
// folder, and the rename has happened either way, so a failure here is not reported.
void SyncFolder(const Descriptor& folder) { ::fsync(folder.get()); }

// A view on the same bytes without a copy, valid as long as they are.
std::string_view AsChars(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// An empty HOME counts as unset, and the user database is asked instead. The result is empty when
// neither gives a folder, which DefaultDataRoot turns into a relative path.
fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return {};
}

}  // namespace

namespace {

// Reads the open file whole; the descriptor is the caller's.
FileReadResult ReadOpenFile(int fd, std::size_t maxBytes) {
  FileReadResult result;
  // Moves the shared result out, so it must be the last use of `result` on its path.
  const auto fail = [&](ReadFault fault, std::string reason) {
    result.fault = fault;
    result.reason = std::move(reason);
    return std::move(result);
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(ReadFault::Failed, Reason(errno));
  // The check is made on the open descriptor, so it describes the very file that is read below. It
  // also turns away pipes and devices, whose size says nothing about how much they would deliver.
  if (!S_ISREG(info.st_mode)) {
    return fail(ReadFault::NotAFile, S_ISDIR(info.st_mode) ? Reason(EISDIR) : "it is not a regular file");
  }
  const auto tooLarge = [&] { return fmt::format("it is larger than the limit of {} bytes", maxBytes); };
  // Refuses by the reported size before reserving memory, so the reservation below stays within
  // the limit. A file of exactly maxBytes is accepted.
  if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    return fail(ReadFault::TooLarge, tooLarge());
  }
  std::string data;
  data.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(ReadFault::Failed, Reason(errno));
    }
    // The size is only what fstat saw, and the file may grow during the read. With a limit of 10
    // and a reported size of 8, a read that delivers 12 bytes is caught here, before they are
    // appended.
    if (data.size() + static_cast<std::size_t>(got) > maxBytes) return fail(ReadFault::TooLarge, tooLarge());
    data.append(buffer, static_cast<std::size_t>(got));
  }
  result.data = std::move(data);
  return result;
}

// Builds the result for a file that could not be opened, with "open" as the verb for the log line.
// Only ENOENT and ENOTDIR become Missing, so a caller can tell an absent file from one it may not
// open.
FileReadResult OpenFailure(int error, std::string reason) {
  FileReadResult result;
  result.verb = "open";
  result.fault = IsMissing(error) ? ReadFault::Missing : ReadFault::Failed;
  result.reason = std::move(reason);
  return result;
}

// Without O_NONBLOCK, opening a named pipe would wait for a writer that may never come.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

}  // namespace

// Works on a path as given, outside a store: links are followed, no name check is made and nothing
// is logged. The cause of a failure is in the result.
FileReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  const Descriptor fd(::open(path.c_str(), kReadFlags));
  if (!fd.ok()) return OpenFailure(errno, Reason(errno));
  return ReadOpenFile(fd.get(), maxBytes);
}

// The default root is read once, here. A later SetDefaultDataRoot affects stores built afterwards,
// not this one.
FileStore::FileStore() : root_(DefaultDataRoot()) {}

FileStore::FileStore(std::filesystem::path root) : root_(std::move(root)) {}

// An empty path withdraws the setting, so the environment decides again.
void FileStore::SetDefaultDataRoot(std::filesystem::path root) {
  if (root.empty()) {
    DefaultRootSetting().reset();
  } else {
    DefaultRootSetting() = std::move(root);
  }
}

// The order is the explicit setting, an absolute XDG_DATA_HOME, the home folder, and last a folder
// relative to the working directory. This only computes a path; the folder is made by the first
// operation that opens it with `make`.
std::filesystem::path FileStore::DefaultDataRoot() {
  if (DefaultRootSetting()) return *DefaultRootSetting();
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "coverfire";
  }
  const fs::path home = HomeFolder();
  if (!home.empty()) return home / ".local" / "share" / "coverfire";
  return fs::path("coverfire-data");
}

bool FileStore::IsSafeName(std::string_view name) { return !NameFault(name).has_value(); }

// Ends a line at "\n", "\r" or "\r\n". "a\r\nb\n" gives "a" and "b": the pair is taken as one
// ending, and the last ending adds no empty line. "a\n\nb" keeps the empty line in the middle, and
// empty text gives no lines.
std::vector<std::string> FileStore::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::optional<std::filesystem::path> FileStore::Resolve(std::string_view method, std::string_view name,
                                                        std::string_view outcome) const {
  if (const auto fault = NameFault(name)) {
    Log::Error("FileStore.{}(): refused the name '{}' ({}), {}", method, name, *fault, outcome);
    return std::nullopt;
  }
  // Joining an absolute name would discard root_ altogether, which is one reason NameFault refuses
  // it. The joined path serves the log lines; the file access itself goes through the components
  // of the name.
  return root_ / fs::path(name);
}

// The type and permission bits of the entry itself, a link not being followed. A missing entry or
// folder gives none without a log line, since asking about absent names is ordinary use; other
// failures are logged.
std::optional<unsigned> FileStore::ModeOf(std::string_view method, std::string_view name) const {
  constexpr std::string_view kOutcome = "answered false";
  const auto path = Resolve(method, name, kOutcome);
  if (!path) return std::nullopt;
  const auto place = Locate(root_, *path, name, false, method, "inspect", kOutcome, true);
  if (!place) return std::nullopt;
  struct stat info {};
  if (::fstatat(place->folder.get(), place->leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    if (!IsMissing(errno)) LogOsFailure(method, "inspect", *path, errno, kOutcome);
    return std::nullopt;
  }
  return info.st_mode;
}

// True for a regular file only: a folder, or a link even to a regular file, answers false.
bool FileStore::Exists(std::string_view name) const {
  const auto mode = ModeOf("Exists", name);
  return mode && S_ISREG(*mode);
}

bool FileStore::IsFolder(std::string_view name) const {
  const auto mode = ModeOf("IsFolder", name);
  return mode && S_ISDIR(*mode);
}

// True for an entry of whatever kind, links with no target included, which makes it the test for
// whether a name is free.
bool FileStore::IsTaken(std::string_view name) const { return ModeOf("IsTaken", name).has_value(); }

std::optional<std::string> FileStore::ReadWhole(std::string_view method, std::string_view name,
                                                std::size_t maxBytes, ReadFault* fault) const {
  constexpr std::string_view kOutcome = "read nothing";
  // Set first, so that a refused name, which returns before a file is touched, also reports a
  // fault.
  if (fault) *fault = ReadFault::Failed;
  const auto path = Resolve(method, name, kOutcome);
  if (!path) return std::nullopt;
  int error = 0;
  const auto place = Locate(root_, *path, name, false, method, "open", kOutcome, false, &error);
  if (!place) {
    // A missing folder means a missing file. A link on the way arrives as ELOOP from Locate and so
    // becomes NotAFile.
    if (fault) *fault = IsMissing(error) ? ReadFault::Missing : ReadFault::NotAFile;
    return std::nullopt;
  }
  FileReadResult read;
  if (const Descriptor fd(::openat(place->folder.get(), place->leaf.c_str(), kReadFlags | O_NOFOLLOW)); fd.ok()) {
    read = ReadOpenFile(fd.get(), maxBytes);
  } else {
    error = errno;
    // The errno is confirmed by looking at the entry, so that the log line blames a link only when
    // one is there.
    const bool link = error == ELOOP && IsLinkAt(place->folder.get(), place->leaf.c_str());
    read = OpenFailure(error, link ? std::string(kLinkReason) : Reason(error));
    if (link) read.fault = ReadFault::NotAFile;
  }
  if (fault) *fault = read.fault;
  // An empty file has data, an empty string, and is a success; only an absent value is a failure.
  if (!read.data) {
    Log::Error("FileStore.{}(): could not {} '{}': {}, {}", method, read.verb, path->string(), read.reason, kOutcome);
  }
  return std::move(read.data);
}

std::optional<std::vector<std::uint8_t>> FileStore::ReadBytes(std::string_view name, std::size_t maxBytes,
                                                               ReadFault* fault) const {
  auto data = ReadWhole("ReadBytes", name, maxBytes, fault);
  if (!data) return std::nullopt;
  return std::vector<std::uint8_t>(data->begin(), data->end());
}

std::optional<std::string> FileStore::ReadText(std::string_view name, std::size_t maxBytes, ReadFault* fault) const {
  return ReadWhole("ReadText", name, maxBytes, fault);
}

std::optional<std::vector<std::string>> FileStore::ReadLines(std::string_view name, std::size_t maxBytes,
                                                             ReadFault* fault) const {
  const auto text = ReadWhole("ReadLines", name, maxBytes, fault);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

// Replaces the file as a whole: until the rename the old content stays at the name, and afterwards
// the new content is there complete. Missing folders are made. As the result is a newly created
// file, it has the 0600 permissions given below and not those of the file it replaces.
bool FileStore::WriteWhole(std::string_view method, std::string_view name, std::string_view data) {
  constexpr std::string_view kOutcome = "kept the old file";
  const auto path = Resolve(method, name, kOutcome);
  if (!path) return false;
  const auto place = Locate(root_, *path, name, true, method, "write", kOutcome, false);
  if (!place) return false;
  const int folder = place->folder.get();

  // Made exclusively, never through a link; the rename then replaces the entry at the name (a
  // link there is replaced, not followed).
  std::string temporary;
  int fd = -1;
  // Only a clash of names (EEXIST) is worth another random name. Another error would come back
  // with each try, so it ends the loop with its errno intact for the log line.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryName(place->leaf);
    fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    LogOsFailure(method, "create a temporary file for", *path, errno, kOutcome);
    return false;
  }
  // Removes the temporary file and reports. The error is passed in because unlinkat, like the
  // closes before it, may overwrite errno. The descriptor must be closed by then, as nothing here
  // closes it.
  const auto abandon = [&](std::string_view verb, int error) {
    ::unlinkat(folder, temporary.c_str(), 0);
    LogOsFailure(method, verb, *path, error, kOutcome);
    return false;
  };
  if (!WriteAll(fd, data)) {
    const int error = errno;
    ::close(fd);
    return abandon("write", error);
  }
  // The data must reach the disk before the rename does. Otherwise a power cut could leave the
  // name pointing at a file whose content was not yet stored.
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return abandon("flush", error);
  }
  // A plain int is used in place of Descriptor because the result of close matters: some file
  // systems report a failed write only here.
  if (::close(fd) != 0) return abandon("close", errno);
  // Stops with the temporary file complete and the old file untouched, the state a crash at this
  // point would leave.
  if (crashBeforeRename_) return false;
  // Both names are in the same folder and so on one file system, where a rename replaces the
  // target in one step.
  if (::renameat(folder, temporary.c_str(), folder, place->leaf.c_str()) != 0) return abandon("replace", errno);
  SyncFolder(place->folder);
  return true;
}

bool FileStore::WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
  return WriteWhole("WriteBytes", name, AsChars(bytes));
}

bool FileStore::WriteText(std::string_view name, std::string_view text) { return WriteWhole("WriteText", name, text); }

// Adds to the file in place, without the temporary file of WriteWhole, so a failure midway can
// leave part of the text behind. O_APPEND puts each write at the current end. A missing file is
// created, and its missing folders too.
bool FileStore::AppendText(std::string_view name, std::string_view text) {
  constexpr std::string_view kOutcome = "appended nothing";
  const auto path = Resolve("AppendText", name, kOutcome);
  if (!path) return false;
  const auto place = Locate(root_, *path, name, true, "AppendText", "open", kOutcome, false);
  if (!place) return false;
  // Not through a link, and without waiting on a pipe that has no reader.
  const Descriptor fd(::openat(place->folder.get(), place->leaf.c_str(),
                               O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600));
  if (!fd.ok()) {
    const int error = errno;
    if (error == ELOOP && IsLinkAt(place->folder.get(), place->leaf.c_str())) {
      Log::Error("FileStore.AppendText(): could not open '{}': {}, {}", path->string(), kLinkReason, kOutcome);
    } else {
      LogOsFailure("AppendText", "open", *path, error, kOutcome);
    }
    return false;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    Log::Error("FileStore.AppendText(): could not open '{}': it is not a regular file, {}", path->string(), kOutcome);
    return false;
  }
  const bool written = WriteAll(fd.get(), text);
  if (!written) LogOsFailure("AppendText", "append to", *path, errno, "the file may end in a cut record");
  return written;
}

// Success means that the name is gone, so a name that was not there also answers true. Folders are
// not removed, since unlinkat is called without AT_REMOVEDIR.
bool FileStore::Delete(std::string_view name) {
  const auto path = Resolve("Delete", name, "deleted nothing");
  if (!path) return false;
  int error = 0;
  const auto place = Locate(root_, *path, name, false, "Delete", "delete", "kept it", true, &error);
  // With the folder missing there is nothing to delete. Other failures, a link on the way among
  // them, have been logged by Locate.
  if (!place) return IsMissing(error);
  // A link is removed itself; what it points to is left alone.
  if (::unlinkat(place->folder.get(), place->leaf.c_str(), 0) != 0 && errno != ENOENT) {
    LogOsFailure("Delete", "delete", *path, errno, "kept it");
    return false;
  }
  return true;
}

// An existing file at `to` is replaced. Both names are checked before the disk is touched.
bool FileStore::Rename(std::string_view from, std::string_view to) {
  constexpr std::string_view kOutcome = "renamed nothing";
  const auto source = Resolve("Rename", from, kOutcome);
  if (!source) return false;
  const auto target = Resolve("Rename", to, kOutcome);
  if (!target) return false;
  const auto sourcePlace = Locate(root_, *source, from, false, "Rename", "rename", kOutcome, false);
  if (!sourcePlace) return false;
  // Comes after the source folder was found, so that a rename out of a missing folder does not
  // create folders for the target.
  const auto targetPlace = Locate(root_, *target, to, true, "Rename", "rename", kOutcome, false);
  if (!targetPlace) return false;
  if (::renameat(sourcePlace->folder.get(), sourcePlace->leaf.c_str(), targetPlace->folder.get(),
                 targetPlace->leaf.c_str()) != 0) {
    Log::Error("FileStore.Rename(): could not rename '{}' to '{}': {}, {}", source->string(), target->string(),
               Reason(errno), kOutcome);
    return false;
  }
  SyncFolder(targetPlace->folder);
  return true;
}

// Moves a file out of the way under a free name and returns that name. With the suffix ".bad",
// "a.txt" becomes "a.txt.bad", or "a.txt.bad.2" when that is taken, then "a.txt.bad.3".
std::optional<std::string> FileStore::KeepAside(std::string_view name, std::string_view suffix) {
  std::string aside = fmt::format("{}{}", name, suffix);
  const std::string first = aside;
  // Numbers are put after `first`, not after the last attempt, which would pile up as ".2.3".
  for (int number = 2; IsTaken(aside); ++number) aside = fmt::format("{}.{}", first, number);
  if (!Rename(name, aside)) return std::nullopt;
  return aside;
}

// Makes each missing folder along the name, and the root if needed. A folder that already exists
// is a success.
bool FileStore::CreateDirectory(std::string_view name) {
  constexpr std::string_view kOutcome = "created nothing";
  const auto path = Resolve("CreateDirectory", name, kOutcome);
  if (!path) return false;
  const OpenedFolder opened = OpenFolder(root_, Components(name), true);
  if (opened.folder.ok()) return true;
  if (!opened.link.empty()) {
    Log::Error("FileStore.CreateDirectory(): refused '{}': '{}' is a link, which is not followed, {}", path->string(),
               opened.link, kOutcome);
  } else {
    LogOsFailure("CreateDirectory", "create", *path, opened.error, kOutcome);
  }
  return false;
}

std::optional<std::chrono::system_clock::time_point> FileStore::LastWriteTime(std::string_view name) const {
  constexpr std::string_view kOutcome = "answered none";
  const auto path = Resolve("LastWriteTime", name, kOutcome);
  if (!path) return std::nullopt;
  const auto place = Locate(root_, *path, name, false, "LastWriteTime", "inspect", kOutcome, true);
  if (!place) return std::nullopt;
  struct stat info {};
  if (::fstatat(place->folder.get(), place->leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    if (!IsMissing(errno)) LogOsFailure("LastWriteTime", "inspect", *path, errno, kOutcome);
    return std::nullopt;
  }
  // The two parts add up in nanoseconds, and the cast below cuts the sum to the clock's own tick,
  // which may be coarser. The time belongs to the entry itself, so for a link it is the link's.
  const auto sinceEpoch = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

namespace {

// The names in an open folder, "." and ".." left out; none when it cannot be read.
std::optional<std::vector<std::pair<std::string, unsigned char>>> Entries(const Descriptor& folder) {
  // closedir also closes the descriptor given to fdopendir, so a duplicate is handed over and the
  // caller's stays open. The two share one read position, so the folder should be freshly opened,
  // as both callers do.
  const int fd = ::dup(folder.get());
  if (fd < 0) return std::nullopt;
  DIR* listing = ::fdopendir(fd);
  if (listing == nullptr) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<std::pair<std::string, unsigned char>> entries;
  errno = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") entries.emplace_back(std::string(name), entry->d_type);
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared before each call because the work in the loop may have set it.
    errno = 0;
  }
  const int error = errno;
  ::closedir(listing);
  if (error != 0) {
    // Restored after closedir, because the callers log errno when they get none.
    errno = error;
    return std::nullopt;
  }
  return entries;
}

}  // namespace

std::optional<std::vector<std::string>> FileStore::List(std::string_view method, const fs::path& folder,
                                                        std::string_view name) const {
  constexpr std::string_view kOutcome = "listed nothing";
  OpenedFolder opened = OpenFolder(root_, Components(name), false);
  if (!opened.folder.ok()) {
    if (!opened.link.empty()) {
      Log::Error("FileStore.{}(): refused '{}': '{}' is a link, which is not followed, {}", method, folder.string(),
                 opened.link, kOutcome);
      return std::nullopt;
    }
    // A folder that does not exist yet lists as empty, so a first run is no error. A plain file at
    // the name gives ENOTDIR and does count as a failure.
    if (opened.error == ENOENT) return std::vector<std::string>{};
    LogOsFailure(method, "list", folder, opened.error, kOutcome);
    return std::nullopt;
  }
  const auto entries = Entries(opened.folder);
  if (!entries) {
    LogOsFailure(method, "list", folder, errno, kOutcome);
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (const auto& [entry, type] : *entries) {
    if (!IsTemporaryName(entry)) names.push_back(entry);
  }
  // readdir promises no order. Sorting by bytes makes the list repeatable, with "B" before "a".
  std::sort(names.begin(), names.end());
  return names;
}

// Looks at the entries directly in the root. Call it before writing starts: a write in progress
// has a temporary file of the same form, and removing that would make its rename fail.
std::size_t FileStore::RemoveAbandonedTemporaryFiles() {
  constexpr std::string_view kMethod = "RemoveAbandonedTemporaryFiles";
  const OpenedFolder opened = OpenFolder(root_, {}, false);
  if (!opened.folder.ok()) {
    if (opened.error != ENOENT) LogOsFailure(kMethod, "list", root_, opened.error, "removed nothing");
    return 0;
  }
  const auto entries = Entries(opened.folder);
  if (!entries) {
    LogOsFailure(kMethod, "list", root_, errno, "removed nothing");
    return 0;
  }
  std::size_t removed = 0;
  for (const auto& [entry, type] : *entries) {
    if (!IsTemporaryName(entry)) continue;
    // Only the store's own files: a link or a folder of that name is left alone.
    struct stat info {};
    if (::fstatat(opened.folder.get(), entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) {
      continue;
    }
    if (::unlinkat(opened.folder.get(), entry.c_str(), 0) == 0) {
      // A file that vanished in between is neither counted nor logged. Other failures are logged
      // and the sweep goes on.
      ++removed;
    } else if (errno != ENOENT) {
      LogOsFailure(kMethod, "remove", root_ / entry, errno, "left it");
    }
  }
  if (removed > 0) {
    Log::Info("FileStore.RemoveAbandonedTemporaryFiles(): removed {} temporary file(s) of writes cut short under '{}'",
              removed, root_.string());
  }
  return removed;
}

std::optional<std::vector<std::string>> FileStore::ListDirectory() const {
  // The root has its own overload because Resolve refuses an empty name. The empty name given here
  // has no components, so List opens the root itself.
  return List("ListDirectory", root_, {});
}

std::optional<std::vector<std::string>> FileStore::ListDirectory(std::string_view name) const {
  const auto path = Resolve("ListDirectory", name, "listed nothing");
  if (!path) return std::nullopt;
  return List("ListDirectory", *path, name);
}

}  // namespace engine
