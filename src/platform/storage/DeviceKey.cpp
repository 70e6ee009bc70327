/*
 * Makes, loads and uses the secret key that encrypts stored values. Load and Create hold the plain
 * bytes in a local array just long enough to build a DeviceKey, whose constructor masks its own
 * copy, and then wipe the array. Seal and Open unmask that copy for a single libsodium call. Each
 * entry point that yields a key initialises libsodium first, so Seal and Open can rely on it.
 */
#include "platform/storage/DeviceKey.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/MemoryMask.h"

namespace kf {

namespace {

// The header states the key size as a plain number to stay free of libsodium; this stops the build
// if the two ever disagree.
static_assert(DeviceKey::kSize == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// The plain key exists only inside this scope and is wiped when it ends.
class UnmaskedKey {
 public:
  explicit UnmaskedKey(const std::array<std::uint8_t, DeviceKey::kSize>& masked) : bytes_(masked) {
    // The same call masks in the constructor and unmasks here, so the mask must remain its own
    // inverse.
    ApplyMemoryMask(bytes_);
  }
  // sodium_memzero is used because a compiler may drop a plain memset on memory that is about to
  // die.
  ~UnmaskedKey() { sodium_memzero(bytes_.data(), bytes_.size()); }
  const std::uint8_t* data() const { return bytes_.data(); }

 private:
  std::array<std::uint8_t, DeviceKey::kSize> bytes_;
};

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // A write may take only part of the data: after 20 of 32 bytes the loop goes on with the
    // remaining 12.
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The new file's name is durable only once its folder is synced.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// libsodium's own set-up; safe to call again and from any thread.
void InitSodium() {
  if (sodium_init() < 0) Log::Error("[ProtectedStore] libsodium could not be initialised");
}

}  // namespace

DeviceKey::DeviceKey(const std::array<std::uint8_t, kSize>& plainKey) : masked_(plainKey) {
  ApplyMemoryMask(masked_);
}

DeviceKeyLoad DeviceKey::Load(const std::filesystem::path& file) {
  InitSodium();
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT) return {DeviceKeyState::Missing, std::nullopt, {}};
    if (errno == ELOOP) return {DeviceKeyState::Unreadable, std::nullopt, "is a symbolic link"};
    if (errno == EACCES || errno == EPERM)
      return {DeviceKeyState::Unreadable, std::nullopt,
              std::string("cannot be read: ") + std::strerror(errno)};
    return {DeviceKeyState::Damaged, std::nullopt,
            std::string("cannot be opened: ") + std::strerror(errno)};
  }
  // A key copied around with wider permissions is made private again.
  struct stat info {};
  // 077 selects the group and other bits: mode 0644 leaves 044 and is narrowed to 0600, while 0600
  // leaves 0 and is not touched.
  if (fstat(fd, &info) == 0 && (info.st_mode & 077) != 0 && fchmod(fd, S_IRUSR | S_IWUSR) == 0)
    Log::Info("[ProtectedStore] device key " + file.string() +
              " was readable by others — now private");
  // One byte more than a key, so that an overlong file shows: 40 bytes on disk fill all 33 and
  // fail the length check, where a 32-byte buffer would accept the first 32.
  std::array<std::uint8_t, kSize + 1> buffer{};
  std::size_t total = 0;
  for (;;) {
    const ssize_t got = read(fd, buffer.data() + total, buffer.size() - total);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    total += static_cast<std::size_t>(got);
    if (total == buffer.size()) break;
  }
  close(fd);
  if (total != kSize) {
    // Even a file of the wrong length may contain real key bytes, so the buffer is wiped on this
    // path too.
    sodium_memzero(buffer.data(), buffer.size());
    return {DeviceKeyState::Damaged, std::nullopt, "has the wrong length"};
  }
  std::array<std::uint8_t, kSize> key{};
  std::memcpy(key.data(), buffer.data(), kSize);
  sodium_memzero(buffer.data(), buffer.size());
  DeviceKeyLoad result{DeviceKeyState::Loaded, DeviceKey(key), {}};
  sodium_memzero(key.data(), key.size());
  return result;
}

std::optional<DeviceKey> DeviceKey::Create(const std::filesystem::path& file) {
  InitSodium();
  std::array<std::uint8_t, kSize> key{};
  crypto_aead_xchacha20poly1305_ietf_keygen(key.data());
  // mkstemp makes the file 0600 and never reuses a name; link() then gives it
  // the key's name only if that name is free, so an older key is never replaced.
  std::string temporary = file.string() + ".new-XXXXXX";
  // The XXXXXX is replaced inside the string itself, so link and unlink below see the real name.
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  bool ok = fd >= 0;
  // The bytes are synced before the key's name exists, so that name cannot lead to unwritten
  // content after a crash.
  if (ok)
    ok = fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, key.data(), key.size()) &&
         fsync(fd) == 0;
  if (fd >= 0) close(fd);
  if (ok) ok = link(temporary.c_str(), file.c_str()) == 0;
  // close and unlink are free to change errno, so the value is kept before the clean-up for the
  // error line.
  const int savedErrno = errno;
  // After a successful link the file has two names, and this removes only the temporary one.
  if (fd >= 0) unlink(temporary.c_str());
  if (!ok) {
    Log::Error("[ProtectedStore] cannot write the device key " + file.string() + ": " +
               std::strerror(savedErrno));
    sodium_memzero(key.data(), key.size());
    return std::nullopt;
  }
  SyncFolder(file.parent_path());
  DeviceKey created(key);
  sodium_memzero(key.data(), key.size());
  return created;
}

DeviceKey DeviceKey::Ephemeral() {
  InitSodium();
  std::array<std::uint8_t, kSize> key{};
  crypto_aead_xchacha20poly1305_ietf_keygen(key.data());
  DeviceKey made(key);
  sodium_memzero(key.data(), key.size());
  return made;
}

std::vector<std::uint8_t> DeviceKey::Seal(std::string_view name,
                                          std::span<const std::uint8_t> plain) const {
  // Room for nonce, ciphertext and tag: 10 plain bytes give 24 + 10 + 16 = 50.
  std::vector<std::uint8_t> sealed(kNonceSize + plain.size() + kTagSize);
  // A fresh random nonce for each call; at 24 bytes a repeat is too unlikely to need a counter.
  randombytes_buf(sealed.data(), kNonceSize);
  const UnmaskedKey key(masked_);
  unsigned long long boxSize = 0;
  // The name goes in as additional data: it is authenticated but not stored in the result, so Open
  // must be given the same name again.
  crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + kNonceSize, &boxSize, plain.data(),
                                             plain.size(),
                                             reinterpret_cast<const unsigned char*>(name.data()),
                                             name.size(), nullptr, sealed.data(), key.data());
  sealed.resize(kNonceSize + boxSize);
  return sealed;
}

std::optional<std::vector<std::uint8_t>> DeviceKey::Open(
    std::string_view name, std::span<const std::uint8_t> sealed) const {
  // Without this check the unsigned subtraction below would wrap to a huge size. Exactly 40 bytes
  // is valid and opens to an empty value.
  if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
  std::vector<std::uint8_t> plain(sealed.size() - kNonceSize - kTagSize);
  const UnmaskedKey key(masked_);
  unsigned long long plainSize = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(
          plain.data(), &plainSize, nullptr, sealed.data() + kNonceSize, sealed.size() - kNonceSize,
          reinterpret_cast<const unsigned char*>(name.data()), name.size(), sealed.data(),
          key.data()) != 0)
    return std::nullopt;
  plain.resize(plainSize);
  return plain;
}

}  // namespace kf
