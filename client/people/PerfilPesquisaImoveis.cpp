/*
 * Turns one interest profile into inputs for the property search, in two steps. DoPerfil
 * translates the profile's optional columns into checked types, value ranges and plain texts, and
 * Mapa then packs the filled struct into a variant map keyed by member name. Missing rooms and
 * areas become "0", while the value ranges stay empty unless the interest is to buy or to rent.
 */
#include "client/people/PerfilPesquisaImoveis.h"

#include "platform/core/BrFormat.h"

namespace {

// A bound the profile lacks becomes the text of 0, so the area fields are filled even for an empty
// profile.
QString numero(const std::optional<double> &v)
{
    return BrFormat::generalNumber(v.value_or(0));
}

QString inteiro(const std::optional<int> &v)
{
    return QString::number(v.value_or(0));
}

} // namespace

const QStringList &PerfilPesquisaImoveis::TiposPesquisa()
{
    // The order is part of the contract: DoPerfil writes one boolean per entry, and the reader can
    // tell them apart only by position.
    static const QStringList tipos{"Apartamento", "Casa", "Terreno", "Rural", "Flat", "Comercial"};
    return tipos;
}

PerfilPesquisaImoveis PerfilPesquisaImoveis::DoPerfil(const PerfilInteresse &p, const QString &BairrosServidor)
{
    PerfilPesquisaImoveis r;
    const QString tipo = p.tipoimovel.value_or(QString());
    // "Casa" gives false, true, false, false, false, false. A type outside the list, or none,
    // gives six times false.
    for (const QString &t : TiposPesquisa())
        r.Tipos << (t == tipo);
    const QString interesse = p.interessado.value_or(QString());
    // The range not asked for is set to 0 rather than left empty, so Mapa still sends it. Buying
    // from 100000 to 200000 gives a sale range of 100000 to 200000 and a rental range of 0 to 0.
    // With another interest the four stay empty.
    if (interesse == QLatin1String("Comprar") || interesse == QLatin1String("Alugar")) {
        const bool compra = interesse == QLatin1String("Comprar");
        r.SomenteVendaLocacaoDesmarcar = true;
        r.VendaMinimo = compra ? p.valorinicial.value_or(0) : 0;
        r.VendaMaximo = compra ? p.valorfinal.value_or(0) : 0;
        r.LocacaoMinimo = compra ? 0 : p.valorinicial.value_or(0);
        r.LocacaoMaximo = compra ? 0 : p.valorfinal.value_or(0);
    }
    // Rooms say nothing of land, commercial units, parking boxes or "any type".
    const bool comQuartos = !QStringList{"Terreno", "Comercial", "Box", "(Todos)"}.contains(tipo);
    r.Dormitorios = comQuartos ? inteiro(p.dormitorio) : QStringLiteral("0");
    r.Suites = comQuartos ? inteiro(p.suite) : QStringLiteral("0");
    r.Banheiros = QStringLiteral("0");
    r.Vagas = inteiro(p.vaga);
    r.TerrenoMinimo = numero(p.areaterinicial);
    r.TerrenoMaximo = numero(p.areaterfinal);
    r.ConstruidaMinimo = numero(p.areainicial);
    r.ConstruidaMaximo = numero(p.areafinal);
    r.UtilMinimo = numero(p.areautilinicial);
    r.UtilMaximo = numero(p.areautilfinal);
    // "Centro, Jardim" becomes "Centro;Jardim"; the copy is needed because replace changes the
    // string in place.
    r.Bairros = QString(BairrosServidor).replace(QStringLiteral(", "), QStringLiteral(";"));
    return r;
}

QVariantMap PerfilPesquisaImoveis::Mapa() const
{
    QVariantList tipos;
    for (bool t : Tipos)
        tipos << t;
    QVariantMap m{{QStringLiteral("Tipos"), tipos},
                  {QStringLiteral("SomenteVendaLocacaoDesmarcar"), SomenteVendaLocacaoDesmarcar},
                  {QStringLiteral("Dormitorios"), Dormitorios},
                  {QStringLiteral("Suites"), Suites},
                  {QStringLiteral("Banheiros"), Banheiros},
                  {QStringLiteral("Vagas"), Vagas},
                  {QStringLiteral("TerrenoMinimo"), TerrenoMinimo},
                  {QStringLiteral("TerrenoMaximo"), TerrenoMaximo},
                  {QStringLiteral("ConstruidaMinimo"), ConstruidaMinimo},
                  {QStringLiteral("ConstruidaMaximo"), ConstruidaMaximo},
                  {QStringLiteral("UtilMinimo"), UtilMinimo},
                  {QStringLiteral("UtilMaximo"), UtilMaximo},
                  {QStringLiteral("Bairros"), Bairros}};
    const std::pair<const char *, const std::optional<double> *> valores[] = {
        {"VendaMinimo", &VendaMinimo}, {"VendaMaximo", &VendaMaximo}, {"LocacaoMinimo", &LocacaoMinimo}, {"LocacaoMaximo", &LocacaoMaximo}};
    // Tests whether a value is present, not whether it is zero: a bound of 0 is sent, an empty one
    // gets no key.
    for (const auto &[nome, valor] : valores)
        if (*valor)
            m.insert(QLatin1String(nome), **valor);
    return m;
}
