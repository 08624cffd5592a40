/*
 * Declares a screen built around a single room that is passed in at construction and can only be
 * read from outside. The room and its preview view are held by value, so they live as long as the
 * screen.
 */
#pragma once

#include <optional>

#include "OSTRoomPreviewView.h"
#include "model/OSTRoom.h"
#include "platform/NotificationCenter.h"
#include "ui/ViewController.h"

namespace ost {

// One room found by the search, with its description and features, for the guest to confirm.
class OSTRoomSelectionViewController : public ViewController {
  public:
    static constexpr const char* kDetailsPlaceholderId = "selectedRoomDetailsPlaceholder";
    static constexpr const char* kConfirmRoomButtonId = "confirmRoomButton";
    static constexpr const char* kBackToResultsButtonId = "backToResultsButton";

    explicit OSTRoomSelectionViewController(OSTRoom room);
    ~OSTRoomSelectionViewController() override;

    const OSTRoom& room() const { return room_; }

    void confirmRoomButtonTapped();
    void backToResultsButtonTapped();
    void readMoreTapped();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    UiElement body() override;
    void tap(const EventTarget& target) override;

  private:
    OSTRoom room_;
    OSTRoomPreviewView roomPreviewView_;
    // Optional because the screen can exist without an observer registered; the token identifies
    // the registration so that it can be ended later.
    std::optional<NotificationCenter::Token> readMoreObserver_;
};

}  // namespace ost
