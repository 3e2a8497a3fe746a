#include "engine/storage/file_store.h"

#include "engine/core/log.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::size_t kTemporaryRandomLength = 6;  // the XXXXXX of mkstemp

std::optional<fs::path>& DefaultRootSetting() {
  static std::optional<fs::path> root;
  return root;
}

// The reason a name is refused, or none when it is safe.
std::optional<std::string_view> NameFault(std::string_view name) {
  if (name.empty()) return "it is empty";
  if (name.front() == '/') return "it is absolute";
  if (name.find('\0') != std::string_view::npos) return "it holds a NUL character";
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return "it leaves the data folder";
    start = end + 1;
  }
  return std::nullopt;
}

// ".<name>.tmp-XXXXXX": hidden, and recognisable so that listings can leave it out.
bool IsTemporaryName(std::string_view fileName) {
  const std::size_t tail = kTemporaryMarker.size() + kTemporaryRandomLength;
  return fileName.size() > tail + 1 && fileName.front() == '.' &&
         fileName.substr(fileName.size() - tail, kTemporaryMarker.size()) == kTemporaryMarker;
}

std::string Reason(int error) { return std::error_code(error, std::generic_category()).message(); }

void LogOsFailure(std::string_view method, std::string_view verb, const fs::path& path, int error,
                  std::string_view outcome) {
  Log::Error("FileStore.{}(): could not {} '{}': {}, {}", method, verb, path.string(), Reason(error), outcome);
}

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
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool MakeParentFolder(std::string_view method, const fs::path& path, std::string_view outcome) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  if (!error) return true;
  LogOsFailure(method, "create the folder", path.parent_path(), error.value(), outcome);
  return false;
}

std::string_view AsChars(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return {};
}

}  // namespace

FileReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileReadResult result;
  const auto fail = [&](ReadFault fault, std::string reason) {
    result.fault = fault;
    result.reason = std::move(reason);
    return std::move(result);
  };
  // Without O_NONBLOCK, opening a named pipe would wait for a writer that may never come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    result.verb = "open";
    return fail(error == ENOENT || error == ENOTDIR ? ReadFault::Missing : ReadFault::Failed, Reason(error));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return fail(ReadFault::Failed, Reason(error));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail(ReadFault::NotAFile, S_ISDIR(info.st_mode) ? Reason(EISDIR) : "it is not a regular file");
  }
  const auto tooLarge = [&] { return fmt::format("it is larger than the limit of {} bytes", maxBytes); };
  if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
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
      const int error = errno;
      ::close(fd);
      return fail(ReadFault::Failed, Reason(error));
    }
    if (data.size() + static_cast<std::size_t>(got) > maxBytes) {
      ::close(fd);
      return fail(ReadFault::TooLarge, tooLarge());
    }
    data.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  result.data = std::move(data);
  return result;
}

FileStore::FileStore() : root_(DefaultDataRoot()) {}

FileStore::FileStore(std::filesystem::path root) : root_(std::move(root)) {}

void FileStore::SetDefaultDataRoot(std::filesystem::path root) {
  if (root.empty()) {
    DefaultRootSetting().reset();
  } else {
    DefaultRootSetting() = std::move(root);
  }
}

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
  return root_ / fs::path(name);
}

std::optional<unsigned> FileStore::ModeOf(std::string_view method, std::string_view name, bool followLink) const {
  const auto path = Resolve(method, name, "answered false");
  if (!path) return std::nullopt;
  struct stat info {};
  if ((followLink ? ::stat(path->c_str(), &info) : ::lstat(path->c_str(), &info)) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) LogOsFailure(method, "inspect", *path, errno, "answered false");
    return std::nullopt;
  }
  return info.st_mode;
}

bool FileStore::Exists(std::string_view name) const {
  const auto mode = ModeOf("Exists", name, true);
  return mode && S_ISREG(*mode);
}

bool FileStore::IsTaken(std::string_view name) const { return ModeOf("IsTaken", name, false).has_value(); }

std::optional<std::string> FileStore::ReadWhole(std::string_view method, std::string_view name,
                                                std::size_t maxBytes, ReadFault* fault) const {
  constexpr std::string_view kOutcome = "read nothing";
  if (fault) *fault = ReadFault::Failed;
  const auto path = Resolve(method, name, kOutcome);
  if (!path) return std::nullopt;
  FileReadResult read = ReadRegularFile(*path, maxBytes);
  if (fault) *fault = read.fault;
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

bool FileStore::WriteWhole(std::string_view method, std::string_view name, std::string_view data) {
  constexpr std::string_view kOutcome = "kept the old file";
  const auto path = Resolve(method, name, kOutcome);
  if (!path) return false;
  if (!MakeParentFolder(method, *path, kOutcome)) return false;
  const fs::path folder = path->parent_path();

  std::string leaf = ".";
  leaf += path->filename().string();
  leaf += kTemporaryMarker;
  leaf += "XXXXXX";
  std::string temporary = (folder / leaf).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    LogOsFailure(method, "create a temporary file for", *path, errno, kOutcome);
    return false;
  }
  const auto abandon = [&](std::string_view verb, int error) {
    ::unlink(temporary.c_str());
    LogOsFailure(method, verb, *path, error, kOutcome);
    return false;
  };
  if (!WriteAll(fd, data)) {
    const int error = errno;
    ::close(fd);
    return abandon("write", error);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return abandon("flush", error);
  }
  if (::close(fd) != 0) return abandon("close", errno);
  if (crashBeforeRename_) return false;
  if (::rename(temporary.c_str(), path->c_str()) != 0) return abandon("replace", errno);
  SyncFolder(folder);
  return true;
}

bool FileStore::WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
  return WriteWhole("WriteBytes", name, AsChars(bytes));
}

bool FileStore::WriteText(std::string_view name, std::string_view text) { return WriteWhole("WriteText", name, text); }

bool FileStore::AppendText(std::string_view name, std::string_view text) {
  constexpr std::string_view kOutcome = "appended nothing";
  const auto path = Resolve("AppendText", name, kOutcome);
  if (!path) return false;
  if (!MakeParentFolder("AppendText", *path, kOutcome)) return false;
  const int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    LogOsFailure("AppendText", "open", *path, errno, kOutcome);
    return false;
  }
  const bool written = WriteAll(fd, text);
  const int error = errno;
  ::close(fd);
  if (!written) LogOsFailure("AppendText", "append to", *path, error, "the file may end in a cut record");
  return written;
}

bool FileStore::Delete(std::string_view name) {
  const auto path = Resolve("Delete", name, "deleted nothing");
  if (!path) return false;
  if (::unlink(path->c_str()) != 0 && errno != ENOENT) {
    LogOsFailure("Delete", "delete", *path, errno, "kept it");
    return false;
  }
  return true;
}

bool FileStore::Rename(std::string_view from, std::string_view to) {
  constexpr std::string_view kOutcome = "renamed nothing";
  const auto source = Resolve("Rename", from, kOutcome);
  if (!source) return false;
  const auto target = Resolve("Rename", to, kOutcome);
  if (!target) return false;
  if (!MakeParentFolder("Rename", *target, kOutcome)) return false;
  if (::rename(source->c_str(), target->c_str()) != 0) {
    Log::Error("FileStore.Rename(): could not rename '{}' to '{}': {}, {}", source->string(), target->string(),
               Reason(errno), kOutcome);
    return false;
  }
  SyncFolder(target->parent_path());
  return true;
}

bool FileStore::CreateDirectory(std::string_view name) {
  const auto path = Resolve("CreateDirectory", name, "created nothing");
  if (!path) return false;
  std::error_code error;
  fs::create_directories(*path, error);
  if (error) {
    LogOsFailure("CreateDirectory", "create", *path, error.value(), "created nothing");
    return false;
  }
  return true;
}

std::optional<std::chrono::system_clock::time_point> FileStore::LastWriteTime(std::string_view name) const {
  const auto path = Resolve("LastWriteTime", name, "answered none");
  if (!path) return std::nullopt;
  struct stat info {};
  if (::stat(path->c_str(), &info) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) LogOsFailure("LastWriteTime", "inspect", *path, errno, "answered none");
    return std::nullopt;
  }
  const auto sinceEpoch = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

std::optional<std::vector<std::string>> FileStore::List(std::string_view method, const fs::path& folder) const {
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator entry(folder, error);
  if (error) {
    if (error == std::errc::no_such_file_or_directory) return names;
    LogOsFailure(method, "list", folder, error.value(), "listed nothing");
    return std::nullopt;
  }
  while (entry != fs::directory_iterator()) {
    std::string fileName = entry->path().filename().string();
    if (!IsTemporaryName(fileName)) names.push_back(std::move(fileName));
    entry.increment(error);
    if (error) break;
  }
  if (error) {
    LogOsFailure(method, "list", folder, error.value(), "listed nothing");
    return std::nullopt;
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::size_t FileStore::RemoveAbandonedTemporaryFiles() {
  std::size_t removed = 0;
  std::error_code error;
  // Symbolic links are not followed: only what lies under the root is touched.
  fs::recursive_directory_iterator entry(root_, fs::directory_options::skip_permission_denied, error);
  if (error) {
    if (error != std::errc::no_such_file_or_directory) {
      LogOsFailure("RemoveAbandonedTemporaryFiles", "list", root_, error.value(), "removed nothing");
    }
    return 0;
  }
  for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    std::error_code kind;
    if (!entry->is_regular_file(kind) || !IsTemporaryName(entry->path().filename().string())) continue;
    if (::unlink(entry->path().c_str()) == 0) {
      ++removed;
    } else if (errno != ENOENT) {
      LogOsFailure("RemoveAbandonedTemporaryFiles", "remove", entry->path(), errno, "left it");
    }
  }
  if (error) LogOsFailure("RemoveAbandonedTemporaryFiles", "list", root_, error.value(), "stopped there");
  if (removed > 0) {
    Log::Info("FileStore.RemoveAbandonedTemporaryFiles(): removed {} temporary file(s) of writes cut short under '{}'",
              removed, root_.string());
  }
  return removed;
}

std::optional<std::vector<std::string>> FileStore::ListDirectory() const { return List("ListDirectory", root_); }

std::optional<std::vector<std::string>> FileStore::ListDirectory(std::string_view name) const {
  const auto path = Resolve("ListDirectory", name, "listed nothing");
  if (!path) return std::nullopt;
  return List("ListDirectory", *path);
}

}  // namespace engine
