#pragma once

#include "client/people/PerfilCorrespondencia.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class TMelroSqlConstrutor;

// The lead search's inputs.
struct PesquisaPreCadastroCriterios {
    // "Procurar por" items, by their position.
    enum Procurar { Nome, Fantasia, Codigo, Endereco, Bairro, Cidade, Cep, Email, Telefone, CpfCnpj, Perfil, Origem };
    // "Pesquisar" modes.
    enum Modo { Exato, Comecado, QualquerParte };

    int ProcurarPor = Nome;
    int Pesquisar = QualquerParte;
    QString Busca;
    bool MostrarInativos = false;
    QString OrigemContato = QStringLiteral("Site"); // "Interna" or "Site"
    QVariant UsuarioCorretorId;                     // null: the user is no broker
    PerfilImovelEntrada ImovelPerfil;               // for "Pesquisar por Perfil"

    static const QStringList &ProcurarItens();
};

// The lead search's statement: query 6 of the person search (leads with their profiles) with the
// conditions of the inputs in both dialects. The sought text is matched as typed, as a quoted literal:
// nothing typed changes what the statement does.
namespace PesquisaPreCadastroSql {
// Clears query 6's conditions and the MySQL order, then adds the inputs' conditions.
void CondicoesMontar(TMelroSqlConstrutor &construtor, const PesquisaPreCadastroCriterios &criterios);
// The command text of the dialect: query 6 with its conditions, ordered by origin and status for
// "Origem do Contato".
QString Instrucao(TMelroSqlConstrutor &construtor, const PesquisaPreCadastroCriterios &criterios, DatabaseKind kind);
// The text for a partner network (MySQL whatever the own database): the network's lead search (or
// its count of leads) and the inputs' conditions. The profile's neighbourhoods are left out there
// (a network runs no sub-select).
QString RedeSql(TMelroSqlConstrutor &construtor, const PesquisaPreCadastroCriterios &criterios, bool ContarTotal);
} // namespace PesquisaPreCadastroSql
