#pragma once

#include <QString>
#include <functional>

class ClientDataSet;
class ModulosCliente;

enum class TProprietarioAcesso { paAdministrador, paUsuario, paCorretor, paSemAcesso };

// The logged-in user's rights as the client reads them: the user's row (TDMO.cdsUsuario on the
// user), the permission rows of the user or the user's group (TDMO.cdsUsuarioPermissao, one per
// screen) and the agency's settings (TDMO.cdsConfiguracoes). These hide what the user may not use;
// the server checks the same rights on its side.
class PermissoesUsuario {
public:
    // dialeto: the server's database kind ("MySQL" for the cloud), asked when a statement is built.
    PermissoesUsuario(ModulosCliente &modulos, std::function<QString()> dialeto);

    bool UsuarioAdmOuAdmFuncao() const;
    bool UsuarioCorretor() const;
    // The agency limits brokers to the properties they captured.
    bool CorretorFreeLancer() const;
    // The access to owners; with DataSetReabrir, TDMC.cdsProprietario is opened again with what the
    // user may see (and WhereAdicional).
    TProprietarioAcesso ProprietarioAcesso(bool DataSetReabrir, const QString &WhereAdicional);

    // Puts the permission rows on the screen's row; false when the user has none for it.
    bool TelaLocalizar(const QString &tela);
    // A right ("CONSULTA" ...) of the row TelaLocalizar found.
    QString Direito(const QString &campo) const;
    // Reads the rights of the user the user's row is on again: the group's when the user has one.
    void DireitosRecarregar();

    ClientDataSet &usuario() const;
    ClientDataSet &permissoes() const;

private:
    QString usuarioCampo(const QString &campo) const;
    void proprietariosReabrir(const QString &whereAdicional, const QString &acesso);

    ModulosCliente &m_modulos;
    std::function<QString()> m_dialeto;
};
