/*
 * Maps a bank's code to a factory for its driver. A constant table pairs each code with one
 * instantiation of a factory template; callers either walk the table through a span or look up a
 * single entry, then call its criar to get a new driver that they own. The table holds function
 * pointers, so listing the banks constructs no driver.
 */
#include "slips/cbRegistroBancos.h"

#include "slips/bancos/001/cbCob001.h"
#include "slips/bancos/021/cbCob021.h"
#include "slips/bancos/027/cbCob027.h"
#include "slips/bancos/033/cbCob033.h"
#include "slips/bancos/041/cbCob041.h"
#include "slips/bancos/070/cbCob070.h"
#include "slips/bancos/085/cbCob085.h"
#include "slips/bancos/097/cbCob097.h"
#include "slips/bancos/389/cbCob389.h"
#include "slips/bancos/104/cbCob104.h"
#include "slips/bancos/151/cbCob151.h"
#include "slips/bancos/237/cbCob237.h"
#include "slips/bancos/341/cbCob341.h"
#include "slips/bancos/347/cbCob347.h"
#include "slips/bancos/745/cbCob745.h"
#include "slips/bancos/748/cbCob748.h"
#include "slips/bancos/756/cbCob756.h"
#include "slips/bancos/399/cbCob399.h"
#include "slips/bancos/409/cbCob409.h"
#include "slips/bancos/422/cbCob422.h"
#include "slips/bancos/356/cbCob356.h"

namespace {

template<class Driver>
std::unique_ptr<TcbBancoDriver> criar()
{
    return std::make_unique<Driver>();
}

// One line per bank, by code.
constexpr BancoRegistrado bancos[] = {
    {u"001", criar<TcbBanco001>},
    {u"021", criar<TcbBanco021>},
    {u"027", criar<TcbBanco027>},
    {u"033", criar<TcbBanco033>},
    {u"041", criar<TcbBanco041>},
    {u"070", criar<TcbBanco070>},
    {u"085", criar<TcbBanco085>},
    {u"097", criar<TcbBanco097>},
    {u"389", criar<TcbBanco389>},
    {u"104", criar<TcbBanco104>},
    {u"151", criar<TcbBanco151>},
    {u"237", criar<TcbBanco237>},
    {u"341", criar<TcbBanco341>},
    {u"347", criar<TcbBanco347>},
    {u"745", criar<TcbBanco745>},
    {u"748", criar<TcbBanco748>},
    {u"756", criar<TcbBanco756>},
    {u"399", criar<TcbBanco399>},
    {u"409", criar<TcbBanco409>},
    {u"422", criar<TcbBanco422>},
    {u"356", criar<TcbBanco356>},
};

} // namespace

std::span<const BancoRegistrado> BancosRegistrados()
{
    return bancos;
}

// Compares the whole text, so "001" is found and "1" is not. The table is not sorted (389 stands
// before 104), which is why this is a linear scan. The result points into static data and must not
// be deleted.
const BancoRegistrado *BancoRegistradoPorCodigo(QStringView codigo)
{
    for (const BancoRegistrado &banco : bancos)
        if (codigo == QStringView(banco.codigo))
            return &banco;
    return nullptr;
}
