#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The rules of a property's advertisements that are not about the screen: the channel list with
// its group headers (the user's partner networks, the portal integrations, the other channels),
// what a chosen line means, and what "OK" writes into the advertisement.
namespace ImovelAnuncios {

inline const QString CabecalhoRedes = QStringLiteral("--------     Redes    --------");
inline const QString CabecalhoPortais = QStringLiteral("--- Integrações com Portais ---");
inline const QString CabecalhoDemais = QStringLiteral("-----   Demais Veículos   -----");
inline const QString Nenhum = QStringLiteral("(Nenhum)");
inline const QString TipoPortal = QStringLiteral("integracaoportal");

struct Rede {
    qint32 id = 0;
    QString nome;
};
struct Canal {
    qint32 id = 0;
    QString nome;
    QString tipo; // empty when none
};
// A line of the channel combo and its entry ("1" for a header, "redes;" + id, type + ";" + id).
struct Linha {
    QString texto;
    QString entrada;
};

// The networks first (under their header, when the user takes part in any), then the channels in
// the order given (type descending, then name), a header whenever the type changes.
QList<Linha> VeiculosComunicacaoListar(const QList<Rede> &redes, const QList<Canal> &canais);

struct Entrada {
    QString tipo; // "redes", a channel's type, or empty
    qint32 id = 0;
    bool cabecalho = false;
};
Entrada EntradaLer(const QString &entrada);
// A header line chosen: it selects nothing.
bool Cabecalho(const QString &texto);

// How the ad-type combo behaves for the chosen line.
enum class TipoLista { Rede, PortalSemCanal, Portal, Livre };
TipoLista TipoListaDe(const Entrada &entrada);

// What "OK" writes: nothing (the edit is cancelled) without a line, else the network or channel and
// the type ("(Nenhum)" and empty are null).
struct Confirmacao {
    bool cancelar = false;
    QVariant redeId;
    QVariant veiculoComunicacaoId; // invalid: unchanged
    QVariant tipo;
};
Confirmacao Confirmar(const QString &linhaEscolhida, const QString &entrada, const QString &tipo);

} // namespace ImovelAnuncios
