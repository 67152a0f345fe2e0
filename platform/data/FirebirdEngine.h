#pragma once

// An orderly shut-down of the client library's providers (the embedded engine among them) when the
// process ends.
//
// Why: when an attachment of this process is ended from outside (DELETE FROM MON$ATTACHMENTS, by
// this process or another), the embedded engine ends it in a thread of its own that holds a
// reference to the engine. If that thread is still at work when the client library lets its
// providers go at exit, it drops the engine's last reference itself: the engine shuts down and
// unloads its code from under that thread, or while exit() runs the library destructors, and the
// process dies with SIGSEGV after all its work was done. Shutting the providers down first, from
// the thread that shuts the library down, makes the engine wait for those threads.
namespace FirebirdEngine {

// Idempotent; FirebirdEnvironment::prepare() calls it. From then on the client library's shut-down
// (fb_shutdown, which it runs itself at exit) shuts the providers down before it lets them go.
// Throws DatabaseError when the library refuses the registration.
void shutDownInOrderAtExit();

} // namespace FirebirdEngine
