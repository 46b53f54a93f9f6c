// The layer's exceptions. Every failure a user can cause arrives as one of
// these; the application shows Message() in a box.
#pragma once

#include <exception>
#include <memory>
#include <string>

// The message is shared between copies, so that copying an exception, as
// throwing one may, never allocates and never throws.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::make_shared<const std::string>(std::move(message))) {}
    const std::string& Message() const noexcept { return *message_; }
    const char* what() const noexcept override { return message_->c_str(); }

protected:
    explicit Exception(std::shared_ptr<const std::string> message) noexcept : message_(std::move(message)) {}

private:
    std::shared_ptr<const std::string> message_;
};

// A file that cannot be opened or read: "Cannot open file <full name>".
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& fileName) : Exception("Cannot open file " + fileName) {}
};

// A file that cannot be created: "Cannot create file <full name>".
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& fileName) : Exception("Cannot create file " + fileName) {}
};

// A write that failed part-way (full disk, file too large).
class EWriteError : public Exception {
public:
    EWriteError() : Exception("Stream write error") {}
};

// A file that is not a picture we can read: an unknown extension or an
// invalid bitmap.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
    static EInvalidGraphic UnknownExtension(const std::string& extensionWithoutDot) {
        return EInvalidGraphic("Unknown picture file extension (." + extensionWithoutDot + ")");
    }
    static EInvalidGraphic NotValid() { return EInvalidGraphic("Bitmap image is not valid"); }
};

// An operation a bitmap cannot do (a row out of range, a conversion not offered).
class EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};

// Made when memory has run out, so it allocates nothing: its message is made
// as the program starts. (Where strings keep only a few characters in place,
// as on 32-bit systems, building "Out of memory" itself would allocate.)
class EOutOfMemory : public Exception {
public:
    EOutOfMemory() noexcept : Exception(text_) {}

private:
    static inline const std::shared_ptr<const std::string> text_ = std::make_shared<const std::string>("Out of memory");
};
