#pragma once

// Programmer errors: a condition that only a bug in the calling code can break. The handler
// decides what happens; the default logs the failure and aborts. Tests install their own (one
// that records, or throws to stop the caller). Bad content at run time is not for this: it is
// logged and answered with a safe value.
namespace engine {

class Assert {
public:
    using Handler = void (*)(const char* condition, const char* message, const char* file,
                             int line);

    // nullptr puts the default back.
    static void SetHandler(Handler handler);
    static Handler handler() { return handler_; }
    static void Fail(const char* condition, const char* message, const char* file, int line);

    static void ResetStatics();

private:
    static void Default(const char* condition, const char* message, const char* file, int line);
    static inline Handler handler_ = &Default;
};

}  // namespace engine

// Checked in every build: the cases it guards would corrupt memory if they went on unnoticed.
#define TILEVO_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0)   \
                 : ::engine::Assert::Fail(#condition, message, __FILE__, __LINE__))
