// Transition benchmark: from a tap to the first frame of the screen it opens, in the app's real
// window (Main.qml and every delegate, offscreen with the software renderer), for My Stay, the
// reservation list, the request catalogue over 2,000 items and the room charges (answered by a
// loopback server). Each screen is opened 30 times from a launcher and closed again between runs;
// prints the median and the 95th percentile per screen beside one 60 Hz frame (16.7 ms), the target.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GeneratedCatalogue.h"
#include "LauncherScreen.h"
#include "MainQueuePump.h"
#include "OstrelQmlModule.h"
#include "QmlSingletons.h"
#include "ResourceImageProvider.h"
#include "UiBridge.h"
#include "checkout/OSTRoomChargesTableViewController.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTItem.h"
#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "model/RecordMapping.h"
#include "platform/AppContext.h"
#include "requests/OSTRequestItemViewController.h"
#include "reservations/OSTReservationsTableViewController.h"
#include "service/OSTCatalogueFetchTimes.h"
#include "service/OSTServiceSettings.h"
#include "stay/OSTMyStayViewController.h"
#include "store/OSTItemDatabaseController.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "support/TestHttpServer.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace {

using namespace ost;

constexpr int kRuns = 30;
constexpr double kFrameMs = 1000.0 / 60.0;

nlohmann::json readFixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(OSTREL_STAY_FIXTURES_DIR) / name);
    return nlohmann::json::parse(in);
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// A folio of 14 days with a few charges each, as a week's stay and more shows.
std::string folio() {
    nlohmann::json days = nlohmann::json::array();
    for (int day = 1; day <= 14; ++day) {
        nlohmann::json charges = nlohmann::json::array();
        for (int charge = 0; charge < 4; ++charge) {
            charges.push_back(
                {{"description", fmt::format("Charge {}", charge + 1)}, {"amount", 12.5 * (charge + 1)}});
        }
        days.push_back({{"date", fmt::format("2025-06-{:02}", day)}, {"charges", charges}});
    }
    return days.dump();
}

// Lets the window run until `done` holds or `timeoutMs` passes; whether it held.
bool runUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return done();
}

// Lets the window run until no frame has been drawn for a while, so a run starts from rest.
void settle(QQuickWindow& window) {
    QElapsedTimer quiet;
    quiet.start();
    auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&quiet] { quiet.restart(); });
    runUntil([&] { return quiet.elapsed() > 60; }, 3000);
    QObject::disconnect(connection);
}

struct Transition {
    std::string label;
    std::string buttonId;
    std::string screen;  // the class name the state shows once it opened
    std::vector<double> millis{};
};

// The milliseconds from the tap to the first frame drawn after it with the screen in the state;
// none when it did not open.
std::optional<double> timeTap(QQuickWindow& window, UiBridge& bridge, const Transition& transition) {
    bool drawn = false;
    double millis = 0;
    QElapsedTimer timer;
    auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] {
        if (!drawn) {
            drawn = true;
            millis = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        }
    });
    timer.start();
    bridge.tap(QString::fromStdString(transition.buttonId));
    bool opened = Window::shared().snapshot().screen->screen == transition.screen;
    runUntil([&] { return drawn; }, 5000);
    QObject::disconnect(connection);
    return opened && drawn ? std::optional<double>(millis) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    OstrelQmlModule::registerTypes();

    std::filesystem::path data =
        std::filesystem::temp_directory_path() / fmt::format("ostrel-bench-transitions-{}", ::getpid());
    std::filesystem::remove_all(data);
    bool met = true;
    {
        test::TestHttpServer server;
        AppContextOptions options;
        options.dataDirectory = data;
        options.resourcesDirectory = OSTREL_SOURCE_RESOURCES_DIR;
        AppContext context(std::move(options));
        OSTServiceSettings::shared().serviceRoot = fmt::format("http://127.0.0.1:{}", server.port());

        auto reservations = recordsFromJson<OSTReservation>(readFixture("stays.json"));
        auto hotel = recordFromJson<OSTProperty>(readFixture("hotel_all_on.json"));
        if (!reservations || !hotel || reservations->empty()) {
            fmt::print("the stay fixtures do not map\n");
            return 1;
        }
        std::string code = hotel->tesselCode.value_or("OSTSKV");
        for (auto& reservation : *reservations) {
            reservation.tesselCode = code;
        }
        OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(*reservations);
        OSTPropertyDatabaseController::shared().replaceAllPropertiesWithProperties({*hotel});
        OSTReservation stay = OSTReservationDatabaseController::shared().fetchReservations().front();
        OSTAppStateManager::shared().setCurrentReservation(stay);
        server.on("GET", fmt::format("/v1/stays/{}/folio", stay.reservationNameId.value_or("")),
                  test::TestHttpServer::Response{200, folio()});

        auto generated = sample::GeneratedCatalogue::make(2000, 40, 1);
        for (auto& item : generated.items) {
            item["tessel_code"] = code;
        }
        auto items = recordsFromJson<OSTItem>(generated.items);
        if (!items || items->size() != 2000) {
            fmt::print("the generated catalogue does not map\n");
            return 1;
        }
        OSTItemDatabaseController::shared().replaceAllItemsForTesselCode(code, *items);
        // Fetched a moment ago, so the screen reads the store instead of asking the service.
        OSTCatalogueFetchTimes::recordFetchForTesselCode(code, context.clock().now());

        std::vector<LauncherScreen::Entry> entries{
            {"myStay",
             [stay, hotel] { return std::make_unique<OSTMyStayViewController>(stay, *hotel, false); }},
            {"reservations", [] { return std::make_unique<OSTReservationsTableViewController>(); }},
            {"catalogue", [] { return std::make_unique<OSTRequestItemViewController>(); }},
            {"roomCharges", [] { return std::make_unique<OSTRoomChargesTableViewController>(); }},
        };
        std::vector<Transition> transitions{
            {"My Stay", "myStay", "OSTMyStayViewController"},
            {"reservation list", "reservations", "OSTReservationsTableViewController"},
            {"catalogue, 2,000 items", "catalogue", "OSTRequestItemViewController"},
            {"room charges", "roomCharges", "OSTRoomChargesTableViewController"},
        };

        MainQueuePump pump(context.mainQueue());
        Window& window = Window::shared();
        window.setRootViewController(
            std::make_unique<NavigationController>(std::make_unique<LauncherScreen>(std::move(entries))));
        window.makeKeyAndVisible();
        pump.drainNow();
        UiBridge bridge(pump);
        bridge.setAnimationsEnabled(false);
        QmlSingletons::install(&bridge, nullptr);
        {
            QQmlApplicationEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/"));
            engine.addImageProvider(QStringLiteral("ostrel"),
                                    new ResourceImageProvider(QStringLiteral(OSTREL_SOURCE_RESOURCES_DIR)));
            engine.load(QUrl(QStringLiteral("qrc:/Ostrel/Main.qml")));
            auto* shown = engine.rootObjects().isEmpty()
                              ? nullptr
                              : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
            if (shown == nullptr) {
                fmt::print("Main.qml did not load\n");
                return 1;
            }
            settle(*shown);
            auto* stack = dynamic_cast<NavigationController*>(window.rootViewController());
            auto back = [&] {
                stack->popViewControllerAnimated(false);
                pump.drainNow();
                // The room charges' answer may come after the tap: let it land, then rest.
                runUntil([] { return !Window::shared().snapshot().progressHUD; }, 5000);
                settle(*shown);
            };
            for (auto& transition : transitions) {  // the first opening of each warms its delegates
                timeTap(*shown, bridge, transition);
                back();
            }
            for (int run = 0; run < kRuns; ++run) {
                for (auto& transition : transitions) {
                    if (auto millis = timeTap(*shown, bridge, transition)) {
                        transition.millis.push_back(*millis);
                    }
                    back();
                }
            }
        }
        QmlSingletons::install(nullptr, nullptr);

        fmt::print("Tap to the next screen's first frame (offscreen, software renderer), {} runs each\n",
                   kRuns);
        for (const auto& transition : transitions) {
            if (transition.millis.size() != static_cast<std::size_t>(kRuns)) {
                fmt::print("  {:<24} opened {} of {} times\n", transition.label, transition.millis.size(),
                           kRuns);
                met = false;
                continue;
            }
            double p95 = percentile(transition.millis, 0.95);
            fmt::print("  {:<24} median {:6.1f} ms   p95 {:.0f} ms\n", transition.label,
                       percentile(transition.millis, 0.5), p95);
            met = met && p95 <= kFrameMs;
        }
        fmt::print("Target (p95 within one 60 Hz frame, {:.1f} ms): {}\n", kFrameMs, met ? "met" : "NOT met");
    }
    std::filesystem::remove_all(data);
    return 0;
}
