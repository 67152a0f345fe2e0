#pragma once

#include <QString>

// A contract's attachments are checked again before they are written, whichever client sends them:
// a kind other than JPG, PDF or LINK, more than 10 MB, a PDF or picture that is not one, a link
// other than http or https is refused with the desktop's own message and nothing is written.
// Each area registers the rule for its attachments' provider.
void AnexosRegraRegistrar(const QString &provider);
