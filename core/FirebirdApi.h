#pragma once
// Internal to the data layer: the client library's master interface and error conversion.
#include "core/TErroBanco.h"
#include <firebird/Interface.h>

namespace FirebirdApi {
Firebird::IMaster* master();
Firebird::IUtil* util();
// Firebird's status as the data layer's exception.
[[noreturn]] void lanca(const Firebird::FbException& e, const QString& sql = {});
[[noreturn]] void lanca(Firebird::IStatus* status, const QString& sql = {});

// Rolls a transaction back, dropping the handle even when the rollback fails.
void descarta(Firebird::ITransaction* t);

// A status wrapper that throws, disposed with the object.
class Status {
public:
    Status() : status_(master()->getStatus()), wrapper_(status_) {}
    ~Status() { status_->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &wrapper_; }

private:
    Firebird::IStatus* status_;
    Firebird::ThrowStatusWrapper wrapper_;
};
} // namespace FirebirdApi
