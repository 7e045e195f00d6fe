#include "devserver/PasswordHash.h"

#include <sodium.h>

#include <semaphore>
#include <stdexcept>
#include <vector>

namespace devserver {

namespace {
void EnsureSodium()
{
    // sodium_init is thread-safe and returns 1 when it already ran.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

// Each Argon2id hash at the interactive cost holds 64 MiB while it runs. However
// many requests arrive at once, only this many hashes run together, so the
// server's memory stays near 3 x 64 MiB; the others wait their turn.
constexpr std::ptrdiff_t HashesAtOnce = 3;

// A turn to run a hash, for as long as the object lives.
class HashTurn {
public:
    HashTurn() { Slots().acquire(); }
    ~HashTurn() { Slots().release(); }
    HashTurn(const HashTurn&) = delete;
    HashTurn& operator=(const HashTurn&) = delete;

private:
    static std::counting_semaphore<HashesAtOnce>& Slots()
    {
        static std::counting_semaphore<HashesAtOnce> slots(HashesAtOnce);
        return slots;
    }
};
} // namespace

std::string PasswordHash::Hash(std::string_view password, PasswordHashing cost)
{
    EnsureSodium();
    const bool fast = cost == PasswordHashing::Fast;
    const unsigned long long ops = fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const std::size_t memory = fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char out[crypto_pwhash_STRBYTES];
    const HashTurn turn;
    if (crypto_pwhash_str(out, password.data(), password.size(), ops, memory) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool PasswordHash::Verify(const std::string& hash, std::string_view password)
{
    EnsureSodium();
    if (hash.empty())
        return false;
    const HashTurn turn;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string RandomHex(std::size_t byteCount)
{
    EnsureSodium();
    std::vector<unsigned char> bytes(byteCount);
    randombytes_buf(bytes.data(), bytes.size());
    std::string hex(byteCount * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    hex.pop_back();
    return hex;
}

} // namespace devserver
