/*
 * Checks that a label changes its text with the language while it is active, and catches up on a
 * missed change when it is activated again.
 */
#include <gtest/gtest.h>

#include "engine/locale/Locale.h"
#include "engine/ui/Text.h"
#include "game/ui/LocalizedText.h"
#include "tests/game/ui/UiWorld.h"

TEST(LocalizedText, LabelsFollowTheLanguageWhileShownAndCatchUpWhenShownAgain) {
    UiWorld w;
    auto& locale = w.world->AddSystem<engine::Locale>();
    locale.Load();
    w.ui->SetChildActive("Settings", true);
    w.Frames(1);
    auto* title = w.Child("Settings/Panel/Title")->GetComponent<engine::Text>();
    auto* back = w.Child("Settings/Panel/Back Button/Parts/Text")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, locale.Translate("menus/Settings"));
    ASSERT_TRUE(locale.SetLanguage("Chinese (Simplified)"));
    EXPECT_EQ(title->text, "设置");
    w.ui->SetChildActive("Settings", false);
    // The panel is hidden during this change, so its label keeps the Chinese text until it is
    // shown.
    ASSERT_TRUE(locale.SetLanguage("English (United States)"));
    EXPECT_EQ(back->text, "返回") << "a hidden label does not listen";
    w.ui->SetChildActive("Settings", true);
    EXPECT_EQ(back->text, "Back");
    // A new term is translated at once, with no frame in between.
    w.Child("Settings/Panel/Back Button/Parts/Text")->GetComponent<LocalizedText>()->SetTerm("menus/Home");
    EXPECT_EQ(back->text, "Home");
}
