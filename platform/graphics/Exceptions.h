// The layer's exceptions. Every failure a user can cause arrives as one of
// these; the application shows Message() in a box.
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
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

class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("Out of memory") {}
};
