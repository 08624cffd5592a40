// The window's look and size on the command line: what the tour matrix and screenshots pin.

#include <gtest/gtest.h>

#include <QDBusVariant>
#include <QVariant>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppOptions.h"
#include "PortalSystemAppearance.h"

namespace ost {
namespace {

std::optional<AppOptions> parsed(std::vector<std::string> arguments, std::string* error) {
    bool help = false;
    return AppOptions::parse(std::move(arguments), error, &help);
}

TEST(AppOptionsTest, AppearanceTextScaleAndSizeAreReadOrRefusedWithAReason) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::optional<SystemColorScheme> appearance;
        std::optional<double> textScale;
        std::optional<ViewportSize> size;
        const char* refusal;  // part of the error, or null when accepted
    };
    const std::vector<Case> cases{
        {"none given", {}, std::nullopt, std::nullopt, std::nullopt, nullptr},
        {"the dark tour",
         {"--appearance", "dark", "--text-scale", "2", "--size", "360x640"},
         SystemColorScheme::dark,
         2.0,
         ViewportSize{360, 640},
         nullptr},
        {"inline values",
         {"--appearance=light", "--text-scale=1.25", "--size=1024x768"},
         SystemColorScheme::light,
         1.25,
         ViewportSize{1024, 768},
         nullptr},
        {"an unknown scheme",
         {"--appearance", "sepia"},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         "light or dark"},
        {"a scale below normal",
         {"--text-scale", "0.5"},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         "from 1 to 2"},
        {"a scale past twice",
         {"--text-scale", "3"},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         "from 1 to 2"},
        {"a scale with words after it",
         {"--text-scale", "2x"},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         "from 1 to 2"},
        {"a size without its height",
         {"--size", "360"},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         "WIDTHxHEIGHT"},
        {"a size too small to draw",
         {"--size", "10x10"},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         "WIDTHxHEIGHT"},
        {"a negative size", {"--size", "-360x640"}, std::nullopt, std::nullopt, std::nullopt, "WIDTHxHEIGHT"},
        {"a flag without its value",
         {"--appearance"},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         "needs a value"},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        std::string error;
        std::optional<AppOptions> options = parsed(check.arguments, &error);
        if (check.refusal != nullptr) {
            EXPECT_FALSE(options.has_value());
            EXPECT_NE(error.find(check.refusal), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(options.has_value()) << error;
        EXPECT_EQ(options->appearance, check.appearance);
        EXPECT_EQ(options->textScale, check.textScale);
        EXPECT_EQ(options->size, check.size);
    }
}

TEST(PortalSystemAppearanceTest, ThePortalsValuesMeanWhatTheSettingsPortalSays) {
    struct Case {
        const char* name;
        QVariant value;
        SystemColorScheme scheme;
    };
    const std::vector<Case> cases{
        {"no preference", QVariant(0u), SystemColorScheme::noPreference},
        {"dark", QVariant(1u), SystemColorScheme::dark},
        {"light", QVariant(2u), SystemColorScheme::light},
        {"a value the portal does not define", QVariant(7u), SystemColorScheme::noPreference},
        {"wrapped twice, as Read answers",
         QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u)))), SystemColorScheme::dark},
        {"not a number", QVariant(QStringLiteral("dark")), SystemColorScheme::noPreference},
        {"nothing read", QVariant(), SystemColorScheme::noPreference},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        EXPECT_EQ(PortalSystemAppearance::schemeFromPortal(check.value), check.scheme);
    }
    EXPECT_EQ(PortalSystemAppearance::textScaleFromPortal(QVariant(1.5)), 1.5);
    EXPECT_EQ(PortalSystemAppearance::textScaleFromPortal(QVariant::fromValue(QDBusVariant(1.25))), 1.25);
    EXPECT_EQ(PortalSystemAppearance::textScaleFromPortal(QVariant(-2.0)), 1);
    EXPECT_EQ(PortalSystemAppearance::textScaleFromPortal(QVariant()), 1);
}

}  // namespace
}  // namespace ost
