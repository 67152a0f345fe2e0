#pragma once

#include <QString>

// One database profile of the INI file: profile 1 in [Banco de Dados], [Numero IP do Servidor],
// [Porta do Servidor], [Usuario do Banco de Dados] and [Senha do Banco de Dados]; profile N (2 to
// 100) in the same sections with N appended to their names.
struct PerfilBancoDados {
    int Numero = 1;
    QString Conta;
    QString Caminho;
    QString Nome;
    QString NumeroIp;
    QString Porta;
    QString UsuarioBD;
    QString Senha; // deciphered

    // "srv/3050:C:\dados\banco.fdb" with address and port, "srv:C:\dados\banco.fdb" with an address
    // only, the path alone (the embedded engine) without an address; a port without an address is
    // ignored.
    QString LocalizacaoFirebird() const;
};

// "Banco de Dados" for profile 1, "Banco de Dados7" for profile 7.
QString PerfilSecao(const QString &secao, int numero);
