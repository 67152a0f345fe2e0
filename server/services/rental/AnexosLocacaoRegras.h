#pragma once

// A rental contract's attachments are checked again before they are written: a kind other than JPG,
// PDF or LINK, more than 10 MB, a PDF or picture that is not one, a link other than http or https.
void AnexosLocacaoRegrasRegistrar();
