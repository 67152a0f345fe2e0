/*
 * Copies a property in two steps, and separately numbers the units of a building.
 * ClonarCapturarDados takes the property's values, owners, features, brokers and media into member
 * lists; ClonarInserirDados later writes them into the data sets it is given. The capture has to
 * come first, and as inserting leaves the lists untouched, one capture can serve several copies.
 * EdificioUnidades uses none of this state.
 */
#include "client/property/ImovelClonagem.h"

#include "platform/dataset/ClientDataSet.h"

namespace {

// The callback reads the current row, so it must not move ds itself. A closed data set counts as
// having no rows, and after the walk the cursor is left past the last one.
void percorrer(ClientDataSet &ds, const std::function<void()> &linha)
{
    if (!ds.isActive())
        return;
    for (ds.first(); !ds.eof(); ds.next())
        linha();
}

} // namespace

bool ImovelClonagem::CampoProprio(const QString &campo)
{
    // Fields skipped during capture, so that cloning does not overwrite them in the target
    // property.
    static const QStringList proprios{QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("DESTAQUE"),
                                      QStringLiteral("STATUS"), QStringLiteral("DESCRICAOSITE")};
    return proprios.contains(campo, Qt::CaseInsensitive);
}

void ImovelClonagem::ClonarCapturarDados(DataSets ds)
{
    // Emptied first so that a second capture does not mix with the former one.
    m_valores.clear();
    m_proprietarios.clear();
    m_caracteristicas.clear();
    m_corretores.clear();
    m_midias.clear();
    percorrer(ds.partilhas, [&] {
        m_proprietarios.append({ds.partilhas.value(QStringLiteral("PROPRIETARIO_ID")), ds.partilhas.value(QStringLiteral("PORCENTAGEM"))});
    });
    percorrer(ds.caracteristicas, [&] {
        m_caracteristicas.append({ds.caracteristicas.value(QStringLiteral("IMOVEL_CARACTERISTICA_OPCAO_ID")),
                                  ds.caracteristicas.value(QStringLiteral("DESCRICAO"))});
    });
    percorrer(ds.comissoes, [&] {
        m_corretores.append({ds.comissoes.value(QStringLiteral("CORRETOR_ID")), ds.comissoes.value(QStringLiteral("COLABORADORTIPO"))});
    });
    if (ds.multimidia) {
        ClientDataSet &m = *ds.multimidia;
        // The image column may be absent; then only the texts and the position are kept.
        const bool temImagem = m.fieldIndex(QStringLiteral("MULTIMIDIA")) >= 0;
        percorrer(m, [&] {
            Midia midia;
            midia.descricao = m.value(QStringLiteral("DESCRICAO")).toString();
            midia.categoria = m.value(QStringLiteral("CATEGORIA")).toString();
            const int posicao = m.value(QStringLiteral("POSICAO")).toInt();
            midia.posicao = QString::number(posicao > 0 ? posicao : 0);
            if (temImagem) {
                m.fetchBlobs();
                midia.imagem = m.value(QStringLiteral("MULTIMIDIA")).toByteArray();
            }
            m_midias.append(midia);
        });
    }
    const ClientDataSet &imovel = ds.imovel;
    for (int i = 0; i < imovel.fieldCount(); ++i) {
        const ClientField &campo = imovel.field(i);
        // Only fields of kind Data are taken. Their values come from the row imovel stands on,
        // since there is no walk here.
        if (campo.kind != FieldKind::Data || CampoProprio(campo.name()))
            continue;
        m_valores.append({campo.name(), imovel.value(i)});
    }
}

void ImovelClonagem::ClonarInserirDados(const QString &Tela, DataSets ds, const ProximoId &proximoId, bool clonarFotos,
                                        ClientDataSet *proprietariosNovos) const
{
    ClientDataSet &imovel = ds.imovel;
    // A data set already being edited or inserted is used as it stands; edit() is called only from
    // Browse.
    if (imovel.state() == ClientDataSet::State::Browse)
        imovel.edit();
    for (const auto &[campo, valor] : m_valores)
        imovel.setValue(campo, valor);
    imovel.post();

    // For this screen the captured owners are ignored: shares come from proprietariosNovos, with
    // their TAXAADMINISTRACAO, and a null pointer adds none. It must be a different data set from
    // ds.partilhas, which grows during the walk.
    if (Tela == QLatin1String("AdmLocacao")) {
        if (proprietariosNovos)
            percorrer(*proprietariosNovos, [&] {
                ds.partilhas.append();
                ds.partilhas.setValue(QStringLiteral("IMOVEL_PARTILHA_ID"), proximoId(QStringLiteral("imovel_partilhas")));
                for (const char *campo : {"PROPRIETARIO_ID", "PORCENTAGEM", "TAXAADMINISTRACAO"})
                    ds.partilhas.setValue(QString::fromLatin1(campo), proprietariosNovos->value(QString::fromLatin1(campo)));
                ds.partilhas.post();
            });
    } else {
        for (const auto &[proprietario, porcentagem] : m_proprietarios) {
            ds.partilhas.append();
            ds.partilhas.setValue(QStringLiteral("IMOVEL_PARTILHA_ID"), proximoId(QStringLiteral("imovel_partilhas")));
            ds.partilhas.setValue(QStringLiteral("PROPRIETARIO_ID"), proprietario);
            ds.partilhas.setValue(QStringLiteral("PORCENTAGEM"), porcentagem);
            ds.partilhas.post();
        }
    }
    // Feature rows get no id from proximoId, unlike the shares, brokers and media.
    for (const auto &[opcao, descricao] : m_caracteristicas) {
        ds.caracteristicas.append();
        ds.caracteristicas.setValue(QStringLiteral("IMOVEL_CARACTERISTICA_OPCAO_ID"), opcao);
        ds.caracteristicas.setValue(QStringLiteral("DESCRICAO"), descricao);
        ds.caracteristicas.post();
    }
    for (const auto &[corretor, papel] : m_corretores) {
        ds.comissoes.append();
        ds.comissoes.setValue(QStringLiteral("ID"), proximoId(QStringLiteral("imovel_comissaos")));
        ds.comissoes.setValue(QStringLiteral("CORRETOR_ID"), corretor);
        ds.comissoes.setValue(QStringLiteral("COLABORADORTIPO"), papel);
        ds.comissoes.post();
    }
    // Media go to the working data set, which is closed and recreated before the rows are added,
    // and only when the caller asks for photos.
    if (clonarFotos && ds.trabalho) {
        ClientDataSet &trabalho = *ds.trabalho;
        trabalho.close();
        trabalho.createDataSet();
        for (const Midia &m : m_midias) {
            trabalho.append();
            trabalho.setValue(QStringLiteral("ID"), proximoId(QStringLiteral("imovel_multimidias")));
            trabalho.setValue(QStringLiteral("DESCRICAO"), m.descricao);
            trabalho.setValue(QStringLiteral("CATEGORIA"), m.categoria);
            trabalho.setValue(QStringLiteral("POSICAO"), m.posicao.toInt());
            // An empty image is written as a null value, not as a zero-length one.
            trabalho.setValue(QStringLiteral("MULTIMIDIA"), m.imagem.isEmpty() ? QVariant() : QVariant(m.imagem));
            trabalho.post();
        }
    }
}

QList<UnidadeEdificio> EdificioUnidades(const QString &primeiroNumero, int porAndar, int andares, const QString &descricao)
{
    QList<UnidadeEdificio> unidades;
    const QString numero = primeiroNumero.trimmed();
    bool ok = false;
    const qint64 n = numero.toLongLong(&ok);
    if (!ok || numero.isEmpty())
        return unidades;
    const int primeiroAndar = numero.left(1).toInt();
    const qsizetype largura = numero.size();
    for (int andar = 1; andar <= andares; ++andar) {
        for (int unidade = 1; unidade <= porAndar; ++unidade) {
            UnidadeEdificio u;
            // The first digit typed sets the starting floor: with "301" the second pass gives 2 +
            // 3 - 1 = 4.
            u.andar = andar + primeiroAndar - 1;
            if (andar == 1 && unidade == 1) {
                u.complemento = descricao + numero;
                u.andar = primeiroAndar;
                u.apto = n;
            } else {
                // Drops the floor digit to get the unit part: starting from 101, the second unit
                // is 102, texto is "02", and on floor 2 the number becomes 202.
                const QString texto = QString::number(n + unidade - 1).mid(1, largura);
                u.complemento = descricao + QString::number(u.andar) + texto;
                u.apto = (QString::number(u.andar) + texto).toLongLong();
            }
            unidades.append(u);
        }
    }
    return unidades;
}
