#pragma once

#include <string>
#include <string_view>

namespace devserver {

// How much work a password hash costs. Interactive is libsodium's setting for
// logins; Fast is its minimum, for tests and load tests that hash and verify
// thousands of times.
enum class PasswordHashing { Interactive, Fast };

// Argon2id password hashes (libsodium's crypto_pwhash_str). A hash carries its
// own salt and cost, so Verify works on hashes of either setting. At most three
// hashes or checks run at once in the process (each holds 64 MiB at the
// interactive cost); further calls wait for a turn.
class PasswordHash {
public:
    static std::string Hash(std::string_view password, PasswordHashing cost);
    static bool Verify(const std::string& hash, std::string_view password);
};

// A random text of 2 * byteCount hex digits from libsodium's generator.
std::string RandomHex(std::size_t byteCount);

} // namespace devserver
