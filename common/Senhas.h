#pragma once

#include <QString>

// The password rule: at least 8 characters, a digit 0-9 and a letter a-z or A-Z; any other
// characters are allowed.
bool ValidarSenha(const QString &Senha);

// What a password the rule refuses is told.
QString SenhaFracaMensagem();
