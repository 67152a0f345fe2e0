#pragma once

class Connection;
class TLogin;

// A new agency database gets the built-in first user (login and password from the INI file's
// [PrimeiroAcesso], by default the ones the first-access hint names), an administrator whose
// default password must be changed at the first login.
void PrimeiroUsuarioCriar(Connection &conexao, const TLogin &login);
