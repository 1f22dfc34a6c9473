#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/NotificationMessageCfg.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/time/Clock.h"
#include "foundation/MDebug.h"
#include "platform/SandboxNotificationService.h"
#include "services/NotificationMessageManager.h"
#include "tests/support/GameTest.h"

// The reminder manager on a node of its own over the real sandbox service, which keeps its
// schedule in a scratch folder; a small message table in English and French.
class NotificationFixture : public GameTest {
public:
    // Public: the tables of cases build their reminders with it.
    static NotificationCfg Reminder(int id, bool repeat, int startTime, int group,
                                    std::optional<engine::DateTime> date = std::nullopt) {
        NotificationCfg cfg;
        cfg.id = id;
        cfg.isRepeat = repeat;
        cfg.startTime = startTime;
        cfg.groupId = group;
        cfg.date = date;
        return cfg;
    }

protected:
    void SetUp() override {
        GameTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ =
            std::filesystem::temp_directory_path() / ("lf-notify-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        StartProcess();
    }
    // What each start of the game sets up: the schedule's file, the debug lines, the messages.
    void StartProcess() {
        Service().SetStateFile(StateFile());
        MDebug::enable() = true;
        NotificationMessageCfg::nmlist() = {
            Message(1, 1, "Come back", "Revenez", "Words wait", "Les mots attendent"),
            Message(2, 2, "Evening", "Soir", "Relax tonight", "Detendez-vous")};
    }
    // The process ends and the game starts again over the same scratch folder.
    void RestartGame() {
        RestartProcess();
        StartProcess();
    }
    void TearDown() override {
        node_.reset();
        GameTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static SandboxNotificationService& Service() { return SandboxNotificationService::Instance(); }
    std::filesystem::path StateFile() const { return dir_ / "save.notifications.json"; }

    static NotificationMessageCfg Message(int id, int group, const std::string& titleEn,
                                          const std::string& titleFr, const std::string& bodyEn,
                                          const std::string& bodyFr) {
        NotificationMessageCfg m;
        m.id = id;
        m.groupId = group;
        m.titleLang = "English=" + titleEn + "|French=" + titleFr;
        m.messageLang = "English=" + bodyEn + "|French=" + bodyFr;
        return m;
    }

    // The manager as the first screen creates it, with `reminders` as the content's list.
    NotificationMessageManager* StartManager(std::vector<NotificationCfg> reminders) {
        reminders_ = std::move(reminders);
        node_ = engine::Node::Create("Notifications");
        auto* manager = node_->AddComponent<NotificationMessageManager>();
        manager->ltNotifications = &reminders_;
        node_->SetParent(engine::Runtime::Instance().Root(), false);
        AdvanceFrames(2);  // Start, and the clear of the start
        return manager;
    }

    // The process ends: the manager goes with its screen.
    void StopManager() {
        if (node_) engine::Node::Destroy(node_.get());
        AdvanceFrames(1);
        node_.reset();
    }

    int CountLog(std::string_view fragment) const {
        int n = 0;
        for (const auto& line : LogLines())
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }

    std::vector<NotificationCfg> reminders_;
    std::shared_ptr<engine::Node> node_;
    std::filesystem::path dir_;
};
