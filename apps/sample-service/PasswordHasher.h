#pragma once

#include <string>
#include <string_view>

namespace ost::sample {

// Salted PBKDF2-HMAC-SHA256 password hashes in the text form
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>", as the data file stores them.
class PasswordHasher {
  public:
    static constexpr int defaultIterations = 100000;

    // A new hash with a fresh random salt; empty text if the system could not supply random bytes.
    static std::string hash(std::string_view password, int iterations = defaultIterations);

    // True when the password matches the stored form; a malformed stored form never matches.
    static bool verify(std::string_view password, std::string_view stored);

    // Costs about as much as a real verification, so that unknown accounts answer as slowly as known
    // ones and do not show which sign-in names exist.
    static void verifyAgainstNothing(std::string_view password);
};

}  // namespace ost::sample
