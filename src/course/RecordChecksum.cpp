/*
 * Hashes a record's text with Nettle's SHA-256 and writes the digest as hex. It then builds the
 * checksum line from that hex and appends it to the text, so a reader can check every byte before
 * that line.
 */
#include "course/RecordChecksum.h"

#include <nettle/sha2.h>

#include <array>
#include <cstdint>

namespace delkamo {

std::string Sha256Hex(std::string_view bytes) {
    sha256_ctx context{};
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
    sha256_digest(&context, digest.size(), digest.data());
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t byte : digest) {
        // High half of the byte first: the byte 0xA7 gives "a" then "7".
        hex += Digits[byte >> 4];
        hex += Digits[byte & 0x0F];
    }
    return hex;
}

std::string ChecksumLine(std::string_view body) {
    return "checksum = \"sha256:" + Sha256Hex(body) + "\"\n";
}

std::string Sealed(std::string body) {
    body += ChecksumLine(body);
    return body;
}

}  // namespace delkamo
