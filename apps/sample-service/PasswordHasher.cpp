/*
 * Creates and checks salted password hashes kept as one line of text. hash draws a salt, runs
 * derive and joins the scheme, iteration count, salt and result with '$'; verify takes such a line
 * apart with parse and repeats derive with the same salt and count. Because the count travels with
 * the hash, changing the default leaves stored hashes valid.
 */
#include "PasswordHasher.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <optional>
#include <vector>

#include "HexText.h"

namespace ost::sample {

namespace {

constexpr std::string_view scheme = "pbkdf2-sha256";
constexpr std::size_t saltBytes = 16;
constexpr std::size_t hashBytes = 32;
// Bounds a stored form may ask for; outside them the form is treated as malformed.
constexpr int minimumIterations = 1000;
constexpr int maximumIterations = 10000000;

std::optional<std::vector<unsigned char>> derive(std::string_view password,
                                                 const std::vector<unsigned char>& salt, int iterations,
                                                 std::size_t length) {
    // The caller picks the output length, which lets verify ask for exactly as many bytes as it
    // will compare.
    std::vector<unsigned char> out(length);
    int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                               static_cast<int>(salt.size()), iterations, EVP_sha256(),
                               static_cast<int>(out.size()), out.data());
    if (ok != 1) {
        return std::nullopt;
    }
    return out;
}

struct StoredHash {
    int iterations = 0;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> hash;
};

std::optional<StoredHash> parse(std::string_view stored) {
    // Exactly four parts are required: the first three must each end in a '$', and the last must
    // contain none, so extra fields are refused rather than ignored.
    std::array<std::string_view, 4> parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto dollar = stored.find('$');
        if (i + 1 < parts.size()) {
            if (dollar == std::string_view::npos) {
                return std::nullopt;
            }
            parts[i] = stored.substr(0, dollar);
            stored.remove_prefix(dollar + 1);
        } else {
            if (dollar != std::string_view::npos) {
                return std::nullopt;
            }
            parts[i] = stored;
        }
    }
    if (parts[0] != scheme) {
        return std::nullopt;
    }
    StoredHash result;
    auto [end, error] =
        std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), result.iterations);
    // The whole field must be a number, so "1000x" fails. The upper bound limits how long one
    // verification can take, since the cost grows with the count.
    if (error != std::errc() || end != parts[1].data() + parts[1].size() ||
        result.iterations < minimumIterations || result.iterations > maximumIterations) {
        return std::nullopt;
    }
    auto salt = HexText::decode(parts[2]);
    auto hash = HexText::decode(parts[3]);
    // A hash of another length than 32 bytes is refused, so a shortened one cannot make a match
    // easier.
    if (!salt || !hash || salt->empty() || hash->size() != hashBytes) {
        return std::nullopt;
    }
    result.salt = std::move(*salt);
    result.hash = std::move(*hash);
    return result;
}

}  // namespace

// The count must lie within minimumIterations and maximumIterations, or parse will later refuse
// the result.
std::string PasswordHasher::hash(std::string_view password, int iterations) {
    std::vector<unsigned char> salt(saltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
        // Empty text is a failure the caller must check for; if stored anyway, it never matches,
        // because parse finds no '$' in it.
        return {};
    }
    auto derived = derive(password, salt, iterations, hashBytes);
    if (!derived) {
        return {};
    }
    return fmt::format("{}${}${}${}", scheme, iterations, HexText::encode(salt.data(), salt.size()),
                       HexText::encode(derived->data(), derived->size()));
}

bool PasswordHasher::verify(std::string_view password, std::string_view stored) {
    auto parsed = parse(stored);
    if (!parsed) {
        return false;
    }
    auto derived = derive(password, parsed->salt, parsed->iterations, parsed->hash.size());
    // CRYPTO_memcmp takes the same time wherever the first difference lies, so timing does not
    // show how much of the hash agreed. Both sides have equal length by construction.
    return derived && CRYPTO_memcmp(derived->data(), parsed->hash.data(), parsed->hash.size()) == 0;
}

void PasswordHasher::verifyAgainstNothing(std::string_view password) {
    std::vector<unsigned char> salt(saltBytes, 0);
    (void)derive(password, salt, defaultIterations, hashBytes);
}

}  // namespace ost::sample
