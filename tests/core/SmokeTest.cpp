/*
 * Builds a session over three temporary folders and checks it starts with one language.
 */
#include "config/session.h"
#include "platform/scripted_ui.h"

#include <gtest/gtest.h>

TEST(Smoke, SessionStartsWithOneLanguage) {
    tavrinel::ScriptedUi ui;
    tavrinel::Session s(ui, {"/tmp/", "/tmp/", "/tmp/"});
    EXPECT_EQ(s.LanguagesCount, 1);
}
