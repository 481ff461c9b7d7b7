#pragma once

// Installs a fresh application context with an empty registry for the length
// of a scope, then puts back whatever was installed before and frees the
// registry (and every object still in it).
//
//   ScopedAppContext app;                  // in a test
//   class MyTest : public AppContextTest   // or as a GoogleTest fixture

#include <gtest/gtest.h>

#include "foundation/registry/app_context.h"

class ScopedAppContext {
  public:
    explicit ScopedAppContext(app_mode_enum mode = ea_KIOSK) {
        ctx_.app_objects = objects_alloc();
        ctx_.mode = mode;
        previous_ = app_context_install(&ctx_);
    }
    ~ScopedAppContext() {
        app_context_install(previous_);
        objects_free(ctx_.app_objects);
    }
    ScopedAppContext(const ScopedAppContext &) = delete;
    ScopedAppContext &operator=(const ScopedAppContext &) = delete;

    objects_t objects() const { return ctx_.app_objects; }
    app_context_s &context() { return ctx_; }
    void set_mode(app_mode_enum mode) { ctx_.mode = mode; }
    // The dialect is not owned here: it normally lives in the registry too.
    void set_dialect(IDialect_t dialect) { ctx_.app_db_dialect = dialect; }

  private:
    app_context_s ctx_{};
    app_context_s *previous_ = nullptr;
};

class AppContextTest : public ::testing::Test {
  protected:
    ScopedAppContext app_;
};
