/*
 * Checks that password hashes verify only against their own password and that damaged stored forms
 * are turned down. A stored form is text with four fields separated by '$', the first naming the
 * algorithm and the second the iteration count. The tests pass 1000 iterations explicitly, and the
 * count must reappear in the text.
 */
#include <gtest/gtest.h>

#include "PasswordHasher.h"

namespace ost::sample::test {

TEST(PasswordHasherTest, AHashVerifiesOnlyItsPasswordAndEachHashHasItsOwnSalt) {
    auto first = PasswordHasher::hash("harbour-lights", 1000);
    auto second = PasswordHasher::hash("harbour-lights", 1000);
    EXPECT_TRUE(first.starts_with("pbkdf2-sha256$1000$"));
    // The same password hashed twice must differ, yet both results must still verify, so
    // verification has to take the salt from the stored form.
    EXPECT_NE(first, second);
    EXPECT_TRUE(PasswordHasher::verify("harbour-lights", first));
    EXPECT_TRUE(PasswordHasher::verify("harbour-lights", second));
    EXPECT_FALSE(PasswordHasher::verify("harbour-light", first));
    EXPECT_FALSE(PasswordHasher::verify("", first));
}

TEST(PasswordHasherTest, MalformedStoredFormsNeverMatch) {
    auto good = PasswordHasher::hash("pw", 1000);
    // Splits `good` at each '$', swaps one field and joins the four again, so "a$b$c$d" with field
    // 1 set to "x" becomes "a$x$c$d". It starts from `good` on each call, so every variant has a
    // single change.
    auto replaced = [&](std::size_t field, const std::string& with) {
        std::vector<std::string> parts;
        std::size_t from = 0;
        for (std::size_t at; (at = good.find('$', from)) != std::string::npos; from = at + 1) {
            parts.push_back(good.substr(from, at - from));
        }
        parts.push_back(good.substr(from));
        parts[field] = with;
        return parts[0] + "$" + parts[1] + "$" + parts[2] + "$" + parts[3];
    };
    // The last two variants add a fifth field and cut off the final two characters. The password
    // passed below is the right one, so only the stored form can cause the refusal.
    for (const auto& stored : {std::string(), std::string("pw"), replaced(0, "pbkdf2-sha1"),
                               replaced(1, "10"), replaced(1, "x"), replaced(2, ""), replaced(2, "zz"),
                               replaced(3, "abcd"), good + "$", good.substr(0, good.size() - 2)}) {
        EXPECT_FALSE(PasswordHasher::verify("pw", stored)) << stored;
    }
}

}  // namespace ost::sample::test
