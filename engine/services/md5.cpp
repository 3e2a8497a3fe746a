/*
 * Hashes a byte string with a single OpenSSL EVP call and spells the digest out in hex.
 */
#include "engine/services/md5.h"

#include "engine/core/log.h"

#include <openssl/evp.h>

namespace engine {

std::string Md5Hex(std::string_view bytes, bool upperCase) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    Log::Error("Md5Hex(): the crypto library could not compute the digest, answered an empty text");
    return {};
  }
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, and leading zeros stay: byte 0x0A becomes "0a", so each byte gives exactly
    // two digits.
    hex.push_back(digits[digest[i] >> 4]);
    hex.push_back(digits[digest[i] & 0x0F]);
  }
  return hex;
}

}  // namespace engine
