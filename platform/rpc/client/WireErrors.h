#pragma once

#include <QString>
#include <exception>

// How an exception raised by a server method is told to the client.
struct WireError {
    QString message;
    bool abort = false; // a silent abort: the client ends its action without a message

    // Call only inside a catch block: classifies the exception being handled.
    static WireError fromCurrentException();
};
