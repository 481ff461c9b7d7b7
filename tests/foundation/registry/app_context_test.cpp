/*
 * Tests the accessors that read the installed app context. With no context they give null and
 * false; with a ScopedAppContext installed they give its objects, its dialect and its mode.
 * app_context_install returns the context it replaced, so a test can put it back, and scoped
 * contexts nest by restoring what they replaced.
 */
#include <gtest/gtest.h>

#include "foundation/registry/app_context.h"
#include "support/app_context_fixture.h"

namespace {

TEST(AppContext, AccessorsWithoutContextGiveNullAndFalse) {
    // The replaced context is reinstalled at the end, so later tests still see whatever they had.
    app_context_s *saved = app_context_install(nullptr);
    EXPECT_EQ(get_global_app_objects(), nullptr);
    EXPECT_EQ(get_global_app_db_dialect(), nullptr);
    EXPECT_EQ(get_database_dialect(), nullptr);
    EXPECT_FALSE(get_global_app_mode_is_kiosk_mode());
    EXPECT_FALSE(get_global_app_mode_is_store_mode());
    EXPECT_FALSE(get_global_app_mode_is_retail_seller_mode());
    app_context_install(saved);
}

TEST(AppContext, AccessorsReadTheInstalledContext) {
    ScopedAppContext app;
    EXPECT_EQ(app_context_current(), &app.context());
    EXPECT_NE(get_global_app_objects(), nullptr);
    EXPECT_EQ(get_global_app_objects(), app.objects());

    // The pointer only has to be distinct so it can be compared; the accessors hand it back as
    // set.
    auto *dialect = reinterpret_cast<IDialect_t>(&app); // any distinct address
    app.set_dialect(dialect);
    EXPECT_EQ(get_global_app_db_dialect(), dialect);
    EXPECT_EQ(get_database_dialect(), dialect);
}

TEST(AppContext, ExactlyOneModeTestHoldsForEachMode) {
    ScopedAppContext app;
    struct Case {
        app_mode_enum mode;
        bool kiosk, store, retail;
    };
    // For each mode its own test must be true and the other two false.
    for (const Case &c : {Case{ea_KIOSK, true, false, false}, Case{ea_STORE, false, true, false},
                          Case{ea_RETAILSELLER, false, false, true}}) {
        app.set_mode(c.mode);
        EXPECT_EQ(get_global_app_mode_is_kiosk_mode(), c.kiosk) << c.mode;
        EXPECT_EQ(get_global_app_mode_is_store_mode(), c.store) << c.mode;
        EXPECT_EQ(get_global_app_mode_is_retail_seller_mode(), c.retail) << c.mode;
    }
}

TEST(AppContext, ScopedContextRestoresThePreviousOne) {
    ScopedAppContext outer(ea_STORE);
    {
        ScopedAppContext inner(ea_RETAILSELLER);
        EXPECT_EQ(get_global_app_objects(), inner.objects());
        EXPECT_TRUE(get_global_app_mode_is_retail_seller_mode());
    }
    EXPECT_EQ(get_global_app_objects(), outer.objects());
    EXPECT_TRUE(get_global_app_mode_is_store_mode());
    // Clearing leaves no context installed, so the accessors give null even while outer is still
    // in scope.
    app_context_clear();
    EXPECT_EQ(get_global_app_objects(), nullptr);
}

} // namespace
