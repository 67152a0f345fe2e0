/*
 * Decides what text the forms show for a row, fills and detaches in-memory data sets, and holds
 * back repeated refresh requests. The text rules take their lookups as callbacks and call them
 * only in the branch that needs them; a std::exception from one becomes "Erro" in the cell and a
 * line in the log. The data set functions close the set first and settle its fields before the
 * table is created.
 */
#include "client/shell/ModulosRegras.h"

#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDebug>

namespace {

const QString Erro = QStringLiteral("Erro");
const QString NaoInformado = QStringLiteral("Não informado");

// The partner's choice for the row; "Erro" for an unknown partner or a failure.
std::optional<bool> parceiroExibe(const std::function<std::optional<bool>()> &exibe)
{
    try {
        return exibe();
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("Parceiro da rede: %1").arg(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

} // namespace

QString PreCadastroTexto(const QString &texto, bool redeSelecionada, const std::function<std::optional<bool>()> &exibe)
{
    if (!redeSelecionada)
        return texto;
    const std::optional<bool> mostrar = parceiroExibe(exibe);
    if (!mostrar)
        return Erro;
    // A partner that hides its data gives an empty text here, whereas the address rule below gives
    // "Não informado".
    return *mostrar ? texto : QString();
}

QString ImovelEnderecoTexto(const QString &texto, bool redeSelecionada, const std::function<std::optional<bool>()> &exibe,
                            bool somenteCaptados, const std::function<bool()> &captador)
{
    // Each path of this branch returns, so the captured-only switch and captador have no effect
    // while a network is selected.
    if (redeSelecionada) {
        const std::optional<bool> mostrar = parceiroExibe(exibe);
        if (!mostrar)
            return Erro;
        return *mostrar ? texto : NaoInformado;
    }
    if (!somenteCaptados)
        return texto;
    try {
        return captador() ? texto : NaoInformado;
    } catch (const std::exception &e) {
        qWarning().noquote() << QString::fromUtf8(e.what());
        return Erro;
    }
}

bool DetalhesPainelExibir(const QVariant &locacaoId, const QVariant &vendaId, const QVariant &proprietarioId)
{
    return locacaoId.isNull() && vendaId.isNull() && !proprietarioId.isNull();
}

QString EnderecoLegenda(const QString &enderecoCompleto)
{
    return enderecoCompleto.isEmpty() ? QStringLiteral("(Nenhum)") : enderecoCompleto.left(20) + QStringLiteral("...");
}

void DBXReaderCopiar(const DataPacket &leitor, ClientDataSet &dataSet)
{
    dataSet.close();
    for (int j = 0; j < leitor.fields.size(); ++j) {
        const FieldDef &coluna = leitor.fields[j];
        // With 2 fields already defined and 4 columns received, columns 0 and 1 are checked by
        // name and 2 and 3 are added. The checks come first, so a mismatch throws before a field
        // is added or the table is created.
        if (j < dataSet.fieldCount()) {
            if (dataSet.field(j).name().compare(coluna.name, Qt::CaseInsensitive) != 0)
                throw AppError(QStringLiteral("O campo %1 de %2 não corresponde à coluna %3 recebida.")
                                   .arg(dataSet.field(j).name(), dataSet.objectName(), coluna.name));
            continue;
        }
        ClientField campo = ClientField::data(coluna.name, coluna.type, coluna.size);
        campo.def.precision = coluna.precision;
        campo.def.scale = coluna.scale;
        dataSet.addField(campo);
    }
    dataSet.createDataSet();
    for (const QVariantList &linha : leitor.rows) {
        dataSet.append();
        for (int j = 0; j < leitor.fields.size(); ++j) {
            const QString &campo = dataSet.field(j).name();
            try {
                // A row shorter than the column list yields a null QVariant here rather than an
                // out-of-range access.
                dataSet.setValue(campo, linha.value(j));
            } catch (const AppError &e) {
                qWarning().noquote() << QStringLiteral("%1.%2 ficou vazio: %3").arg(dataSet.objectName(), campo, e.message());
                dataSet.setValue(campo, QVariant());
            }
        }
        dataSet.post();
    }
}

void DataSetDesconectarDoServidor(ClientDataSet &dataSet)
{
    // Read before the close and the detachment, because the rebuild below needs them if the set
    // then has no fields left.
    const QList<FieldDef> campos = dataSet.dataFieldDefs();
    dataSet.close();
    dataSet.setProvider(nullptr, QString());
    if (dataSet.fieldCount() == 0)
        for (const FieldDef &campo : campos)
            dataSet.addField(ClientField::data(campo.name, campo.type, campo.size));
    // A set never opened has no columns to keep: it stays closed, detached all the same.
    if (dataSet.fieldCount() > 0)
        dataSet.createDataSet();
}

AtualizacaoAdiada::AtualizacaoAdiada(int intervaloMs, Temporizador temporizador, std::function<void()> atualizar)
    : m_intervalo(intervaloMs), m_temporizador(std::move(temporizador)), m_atualizar(std::move(atualizar))
{
}

void AtualizacaoAdiada::Solicitar()
{
    // With 500 ms, requests at 0, 200 and 400 ms lead to one refresh at 900 ms.
    m_temporizador.parar();
    m_temporizador.iniciar(m_intervalo);
}

void AtualizacaoAdiada::Disparou()
{
    // Stopped before the callback, so that a Solicitar made inside it keeps its new countdown.
    m_temporizador.parar();
    m_atualizar();
}
