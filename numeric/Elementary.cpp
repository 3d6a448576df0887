/*
 * Prepares constants and lookup tables for a logarithm and an exponential in the extended format,
 * and settles cases at the edges of its range. Numbers written as sign, exponent and significand
 * pass through Ext and Bare into MakeTables and end up in kTables, which is built once and then
 * constant. LogOfOther answers for arguments without a finite logarithm and hands the rest to
 * LogOfPositive. Scaled multiplies by a power of two through the exponent.
 */
#include "numeric/Elementary.h"

namespace fatigue::elementary {
namespace {

// The constants and tables are values rounded to the format (to nearest), given as
// their parts so that no platform's decimal or long double conversion is involved;
// they were computed with 80 significant decimal digits. A pair holds a number as
// the sum of its rounded value and the rounded remainder.
struct Constant {
    bool negative;
    int exponent;
    // Bit 63 is the whole-number bit, so the value is significand / 2^63 * 2^exponent: with
    // exponent 0, 0xB504F333F9DE6484 is about 1.41421, the entry for 2^(32/64). A zero
    // significand, as in an empty `{}`, stands for 0.
    std::uint64_t significand;
};
// `low` is at most half a unit in the last place of `high` and has its own sign, because rounding
// to nearest may leave `high` above the number, as it does for 2^(4/64). The two belong together:
// changing one alone spoils the sum.
struct Pair {
    Constant high, low;
};

Ext Of(const Constant& c) { return Ext::FromParts({c.negative, c.exponent, c.significand}); }

// 2^(j/64) for j = 0 .. 63.
constexpr Pair kPowersOfTwo[64] = {
    {{false, 0, 0x8000000000000000ULL}, {}},
    {{false, 0, 0x8164D1F3BC030773ULL}, {false, -65, 0xF7CACA4F7A29BDE9ULL}},
    {{false, 0, 0x82CD8698AC2BA1D7ULL}, {false, -66, 0xF8A91D6D19482FFDULL}},
    {{false, 0, 0x843A28C3ACDE4046ULL}, {false, -67, 0xD7C976509FE8AC10ULL}},
    {{false, 0, 0x85AAC367CC487B15ULL}, {true, -66, 0xE8DA91CF7AACF938ULL}},
    {{false, 0, 0x871F61969E8D1010ULL}, {false, -66, 0xE85C9F15ED4AA559ULL}},
    {{false, 0, 0x88980E8092DA8527ULL}, {false, -65, 0xBBF1AED9318CEAC6ULL}},
    {{false, 0, 0x8A14D575496EFD9AULL}, {false, -68, 0x80CA1D92C3680C22ULL}},
    {{false, 0, 0x8B95C1E3EA8BD6E7ULL}, {true, -69, 0x8373AF14EB586DFDULL}},
    {{false, 0, 0x8D1ADF5B7E5BA9E6ULL}, {true, -65, 0x967096D2E37CA594ULL}},
    {{false, 0, 0x8EA4398B45CD53C0ULL}, {false, -66, 0xB70051321E0F5317ULL}},
    {{false, 0, 0x9031DC431466B1DCULL}, {false, -65, 0xEEB02950929D0FC5ULL}},
    {{false, 0, 0x91C3D373AB11C336ULL}, {false, -68, 0xFD6D8E0AE5AC9D82ULL}},
    {{false, 0, 0x935A2B2F13E6E92CULL}, {true, -66, 0xB319AFC589B6C463ULL}},
    {{false, 0, 0x94F4EFA8FEF70961ULL}, {false, -66, 0xBA2BEB4495477951ULL}},
    {{false, 0, 0x96942D3720185A00ULL}, {false, -65, 0x91D536D07538458AULL}},
    {{false, 0, 0x9837F0518DB8A96FULL}, {false, -65, 0x8D5A46305C85EDEDULL}},
    {{false, 0, 0x99E0459320B7FA65ULL}, {true, -67, 0xDE7BC9A65A501A8CULL}},
    {{false, 0, 0x9B8D39B9D54E5539ULL}, {true, -65, 0xBAAFD0BAB86781C2ULL}},
    {{false, 0, 0x9D3ED9A72CFFB751ULL}, {true, -66, 0x86DACC3EBC5993D4ULL}},
    {{false, 0, 0x9EF5326091A111AEULL}, {true, -65, 0xBEDDC1EC288C045DULL}},
    {{false, 0, 0xA0B0510FB9714FC2ULL}, {false, -67, 0xC96E3CF6D87ECD4CULL}},
    {{false, 0, 0xA27043030C496819ULL}, {true, -65, 0xC90BF620FE6042B1ULL}},
    {{false, 0, 0xA43515AE09E6809EULL}, {false, -68, 0xD1DB4831781E1EECULL}},
    {{false, 0, 0xA5FED6A9B15138EAULL}, {false, -67, 0xE5EBFB10B88380D9ULL}},
    {{false, 0, 0xA7CD93B4E965356AULL}, {true, -65, 0xC2749655F8C11AA2ULL}},
    {{false, 0, 0xA9A15AB4EA7C0EF8ULL}, {false, -65, 0xA83C49D86A63F4E6ULL}},
    {{false, 0, 0xAB7A39B5A93ED337ULL}, {false, -65, 0xCB004764EB3C00F3ULL}},
    {{false, 0, 0xAD583EEA42A14AC6ULL}, {false, -65, 0x93015191EB345D89ULL}},
    {{false, 0, 0xAF3B78AD690A4375ULL}, {true, -66, 0x8367BF8CD132BF35ULL}},
    {{false, 0, 0xB123F581D2AC2590ULL}, {true, -65, 0xF05F902D25BD44E3ULL}},
    {{false, 0, 0xB311C412A9112489ULL}, {false, -66, 0xFB3C5371E6294670ULL}},
    {{false, 0, 0xB504F333F9DE6484ULL}, {false, -65, 0xB2FB1366EA957D3EULL}},
    {{false, 0, 0xB6FD91E328D17791ULL}, {false, -69, 0xE2CBE1BBAA834B3FULL}},
    {{false, 0, 0xB8FBAF4762FB9EE9ULL}, {false, -67, 0xDC3CBBC2B35B2D0DULL}},
    {{false, 0, 0xBAFF5AB2133E45FBULL}, {false, -65, 0xE9AA33A48B270718ULL}},
    {{false, 0, 0xBD08A39F580C36BFULL}, {true, -65, 0xAEFDC09325E0A10CULL}},
    {{false, 0, 0xBF1799B67A731083ULL}, {true, -67, 0xBF517AA1A07A3D7BULL}},
    {{false, 0, 0xC12C4CCA66709456ULL}, {false, -65, 0xF88AFAB34A010F6BULL}},
    {{false, 0, 0xC346CCDA24976407ULL}, {false, -66, 0x83B21584A2E0E90AULL}},
    {{false, 0, 0xC5672A115506DADDULL}, {false, -66, 0xF8AB432593767CDEULL}},
    {{false, 0, 0xC78D74C8ABB9B15DULL}, {true, -66, 0xFB17471A24FF6207ULL}},
    {{false, 0, 0xC9B9BD866E2F27A3ULL}, {true, -65, 0xFE3C0DABF5DD2D04ULL}},
    {{false, 0, 0xCBEC14FEF2727C5DULL}, {true, -68, 0xB6F8370BA1409231ULL}},
    {{false, 0, 0xCE248C151F8480E4ULL}, {true, -67, 0xEE53E3835069C895ULL}},
    {{false, 0, 0xD06333DAEF2B2595ULL}, {true, -66, 0xA4AE8E6A996CABF8ULL}},
    {{false, 0, 0xD2A81D91F12AE45AULL}, {false, -67, 0x912472BE1EF20143ULL}},
    {{false, 0, 0xD4F35AABCFEDFA1FULL}, {false, -65, 0xB243BDFF4C4C58B5ULL}},
    {{false, 0, 0xD744FCCAD69D6AF4ULL}, {false, -66, 0xE69A2EE640B4FF78ULL}},
    {{false, 0, 0xD99D15C278AFD7B6ULL}, {true, -71, 0xBC6109AE0F6A2A20ULL}},
    {{false, 0, 0xDBFBB797DAF23755ULL}, {false, -66, 0xF610356A78A6A991ULL}},
    {{false, 0, 0xDE60F4825E0E9124ULL}, {true, -66, 0x8BE174985EE65E9CULL}},
    {{false, 0, 0xE0CCDEEC2A94E111ULL}, {false, -69, 0xCB12A091BA667944ULL}},
    {{false, 0, 0xE33F8972BE8A5A51ULL}, {false, -68, 0x9BFE90795980EECFULL}},
    {{false, 0, 0xE5B906E77C8348A8ULL}, {false, -67, 0xF2F47A5276DD8765ULL}},
    {{false, 0, 0xE8396A503C4BDC68ULL}, {false, -65, 0xF22F21A158E18FBCULL}},
    {{false, 0, 0xEAC0C6E7DD24392FULL}, {true, -66, 0xBF4A29323E46AC15ULL}},
    {{false, 0, 0xED4F301ED9942B84ULL}, {false, -65, 0xC01A5B6D4C97F624ULL}},
    {{false, 0, 0xEFE4B99BDCDAF5CBULL}, {false, -65, 0x8CAC39ED291B7226ULL}},
    {{false, 0, 0xF281773C59FFB13AULL}, {true, -67, 0xBB3FAB19B85C2DA7ULL}},
    {{false, 0, 0xF5257D152486CC2CULL}, {false, -65, 0xF73A18F5DB301F87ULL}},
    {{false, 0, 0xF7D0DF730AD13BB9ULL}, {true, -71, 0xB795B494F8248A8BULL}},
    {{false, 0, 0xFA83B2DB722A033AULL}, {false, -65, 0xF84B762862BAFF99ULL}},
    {{false, 0, 0xFD3E0C0CF486C175ULL}, {true, -65, 0xF5818B4D9C3E23FAULL}},
};

// ln(i/128) for i = 90 .. 182: the table of the logarithm's first step.
constexpr Pair kLogarithms[kLogSteps] = {
    {{true, -2, 0xB45641F4E350A0D3ULL}, {true, -68, 0x9D5BAE802F0CE5DEULL}}, // 90/128
    {{true, -2, 0xAEADEEFACAF97D35ULL}, {true, -67, 0xFBADCD11D7627605ULL}}, // 91/128
    {{true, -2, 0xA9157039C51EBE71ULL}, {false, -67, 0xFD36714D2F2BBBEEULL}}, // 92/128
    {{true, -2, 0xA38C6E138E20D832ULL}, {false, -70, 0x967D675222280CD9ULL}}, // 93/128
    {{true, -2, 0x9E1293B9998C1DAAULL}, {true, -67, 0xB606BD5C4E750ABEULL}}, // 94/128
    {{true, -2, 0x98A78F0E9AE71D85ULL}, {true, -68, 0xB37B0D1E11C1E0E5ULL}}, // 95/128
    {{true, -2, 0x934B1089A6DC93C2ULL}, {false, -68, 0x82913127EAAC7ABAULL}}, // 96/128
    {{true, -2, 0x8DFCCB1AD35CA6EDULL}, {true, -67, 0xA28F7B6DBB95EB39ULL}}, // 97/128
    {{true, -2, 0x88BC74113F23DEF2ULL}, {false, -67, 0xC74BE038D217E1C4ULL}}, // 98/128
    {{true, -2, 0x8389C3026AC3139BULL}, {true, -67, 0xC5BB53A44E1F43E8ULL}}, // 99/128
    {{true, -3, 0xFCC8E3659D9BCBEDULL}, {false, -69, 0xD7CC833FAF3927C5ULL}}, // 100/128
    {{true, -3, 0xF29877FF38809091ULL}, {true, -69, 0xEC083E8608325249ULL}}, // 101/128
    {{true, -3, 0xE881BF932AF3DAC1ULL}, {false, -69, 0xEB6DEDC72EF07F01ULL}}, // 102/128
    {{true, -3, 0xDE8439C1DEC56877ULL}, {true, -68, 0x9AAFB528B6BA1555ULL}}, // 103/128
    {{true, -3, 0xD49F69E456CF1B79ULL}, {true, -68, 0xBEA77A5C80DCCDCFULL}}, // 104/128
    {{true, -3, 0xCAD2D6E7B80BF914ULL}, {true, -69, 0xB141FEDE8F42FDA7ULL}}, // 105/128
    {{true, -3, 0xC11E0B2A8D1E0DDCULL}, {false, -68, 0xCB39C2F9E059EDF8ULL}}, // 106/128
    {{true, -3, 0xB780945BAB55DCE4ULL}, {true, -69, 0xD31EF0F4C9D43F7AULL}}, // 107/128
    {{true, -3, 0xADFA035AA1ED8FDCULL}, {true, -70, 0xA4BB3F20818B6961ULL}}, // 108/128
    {{true, -3, 0xA489EC199DAB06F3ULL}, {false, -68, 0xAC09261E2697DC91ULL}}, // 109/128
    {{true, -3, 0x9B2FE580AC80B17DULL}, {true, -68, 0x8234B72895950E10ULL}}, // 110/128
    {{true, -3, 0x91EB89524E100D24ULL}, {false, -68, 0xE05841475A53030AULL}}, // 111/128
    {{true, -3, 0x88BC74113F23DEF2ULL}, {false, -68, 0xC74BE038D217E1C4ULL}}, // 112/128
    {{true, -4, 0xFF4489CEDEAB2CA7ULL}, {false, -70, 0xFA10AFC9C9B5B84FULL}}, // 113/128
    {{true, -4, 0xED393B1C22351280ULL}, {true, -70, 0xFD38B9980C5F557EULL}}, // 114/128
    {{true, -4, 0xDB56446D6AD8DF00ULL}, {false, -69, 0xAFDDA394B3E33916ULL}}, // 115/128
    {{true, -4, 0xC99AF2EACA4C4571ULL}, {false, -71, 0xA85704CCB6BDDA33ULL}}, // 116/128
    {{true, -4, 0xB8069857560707A3ULL}, {true, -69, 0xD4CEF69917D845C2ULL}}, // 117/128
    {{true, -4, 0xA6988AE903F562EDULL}, {true, -70, 0xFA163C2165ECE9A5ULL}}, // 118/128
    {{true, -4, 0x9550252238BD245DULL}, {true, -69, 0x8B1CB4170238B2EAULL}}, // 119/128
    {{true, -4, 0x842CC5ACF1D03445ULL}, {true, -71, 0xFF66FD40CDCB04BFULL}}, // 120/128
    {{true, -5, 0xE65B9E6EED965C37ULL}, {false, -72, 0xFB0500EFD394FFD2ULL}}, // 121/128
    {{true, -5, 0xC4A550A4FD9A19A9ULL}, {false, -70, 0x82D133EBB86757E6ULL}}, // 122/128
    {{true, -5, 0xA33576A16F1F4C64ULL}, {true, -70, 0xA4202D7B209B92D0ULL}}, // 123/128
    {{true, -5, 0x820AEC4F3A222381ULL}, {false, -70, 0x8C38A2B2777621F2ULL}}, // 124/128
    {{true, -6, 0xC24929464655F45DULL}, {false, -72, 0x96830CFD336B890BULL}}, // 125/128
    {{true, -6, 0x8102B2C49AC23A50ULL}, {false, -71, 0xDC5EFA4638446591ULL}}, // 126/128
    {{true, -7, 0x8080ABAC46F38946ULL}, {true, -72, 0xCC5A82F9DA00F48CULL}}, // 127/128
    {{}, {}}, // 128
    {{false, -8, 0xFF015358833C47E2ULL}, {true, -73, 0x896FC6E23D7D2D4CULL}}, // 129/128
    {{false, -7, 0xFE054587E01F1E7DULL}, {true, -75, 0x92C59642A1549054ULL}}, // 130/128
    {{false, -6, 0xBDC8D83EAD88D549ULL}, {false, -72, 0xFEA98E2D7803B9AAULL}}, // 131/128
    {{false, -6, 0xFC14D873C1980268ULL}, {true, -72, 0xE07D87086EB028A9ULL}}, // 132/128
    {{false, -5, 0x9CF43DCFF5EAFD48ULL}, {false, -73, 0xAD90155C8A72355FULL}}, // 133/128
    {{false, -5, 0xBBA2C7B196E7E232ULL}, {true, -70, 0xB0D5E11B5A7D386DULL}}, // 134/128
    {{false, -5, 0xDA16EB88CB8DF614ULL}, {false, -70, 0xD14C7D9F6CDD2958ULL}}, // 135/128
    {{false, -5, 0xF85186008B15330CULL}, {true, -72, 0xCDA3A4453343B396ULL}}, // 136/128
    {{false, -4, 0x8B29B7751BD70743ULL}, {false, -71, 0x9705CF74C9791B69ULL}}, // 137/128
    {{false, -4, 0x9A0EBCB0DE8E8495ULL}, {true, -70, 0xCF913DF65D915FBDULL}}, // 138/128
    {{false, -4, 0xA8D839F830C1FB49ULL}, {false, -70, 0xF1CD0D45F22B0979ULL}}, // 139/128
    {{false, -4, 0xB78694572B5A5CDFULL}, {false, -70, 0x93373DA336C819CAULL}}, // 140/128
    {{false, -4, 0xC61A2EB18CD907ADULL}, {false, -69, 0xCB42A65EDAB43570ULL}}, // 141/128
    {{false, -4, 0xD49369D256AB1B28ULL}, {false, -69, 0xBD22A9C3AA4C79AAULL}}, // 142/128
    {{false, -4, 0xE2F2A47ADE3A18AFULL}, {true, -69, 0x9E8107E9E4E89627ULL}}, // 143/128
    {{false, -4, 0xF1383B7157972F4FULL}, {false, -69, 0xA87FFE1FE9E155DCULL}}, // 144/128
    {{false, -4, 0xFF64898EDF55D551ULL}, {false, -69, 0xE5199F9324E3BFE9ULL}}, // 145/128
    {{false, -3, 0x86BBF3E68472CB35ULL}, {true, -68, 0x88E85BF3D5171DBEULL}}, // 146/128
    {{false, -3, 0x8DB956A97B3D0148ULL}, {false, -69, 0xC08D1CB35CE7E779ULL}}, // 147/128
    {{false, -3, 0x94AA97C0FFA91A60ULL}, {false, -69, 0xBB8E203EDF4D10A0ULL}}, // 148/128
    {{false, -3, 0x9B8FE100F47BA1DEULL}, {false, -68, 0xD96C55E313F97410ULL}}, // 149/128
    {{false, -3, 0xA2695B665BE8F33FULL}, {true, -68, 0xC26AF0781E1F3BEAULL}}, // 150/128
    {{false, -3, 0xA9372F1D0DA1BD17ULL}, {false, -69, 0x803ADC796334DB7AULL}}, // 151/128
    {{false, -3, 0xAFF983853C9E9E44ULL}, {true, -68, 0xC1DF5F8DEDC45019ULL}}, // 152/128
    {{false, -3, 0xB6B07F38CE90E46BULL}, {true, -68, 0xB89A3B345E43904CULL}}, // 153/128
    {{false, -3, 0xBD5C481086C848DFULL}, {false, -70, 0xDACB5A8182019200ULL}}, // 154/128
    {{false, -3, 0xC3FD032906488481ULL}, {false, -76, 0x9017DC9977AD2AB8ULL}}, // 155/128
    {{false, -3, 0xCA92D4E7A2B5A3B2ULL}, {false, -71, 0x983A9C5C4B3B1328ULL}}, // 156/128
    {{false, -3, 0xD11DE0FF15AB18CAULL}, {true, -68, 0x8EE4F856673D81C1ULL}}, // 157/128
    {{false, -3, 0xD79E4A7405FF96C6ULL}, {false, -68, 0xE601937CCF5CBB3BULL}}, // 158/128
    {{false, -3, 0xDE1433A16C66B150ULL}, {true, -69, 0xC62EDE3C2AC3C3A8ULL}}, // 159/128
    {{false, -3, 0xE47FBE3CD4D10D61ULL}, {false, -69, 0xBB03DE5FF734495CULL}}, // 160/128
    {{false, -3, 0xEAE10B5A7DDC8ADDULL}, {true, -68, 0xEF29A06CAFF8F0E5ULL}}, // 161/128
    {{false, -3, 0xF1383B7157972F4FULL}, {false, -68, 0xA87FFE1FE9E155DCULL}}, // 162/128
    {{false, -3, 0xF7856E5EE2C9B291ULL}, {true, -69, 0xE435791EF9BD60A6ULL}}, // 163/128
    {{false, -3, 0xFDC8C36AF1F1546BULL}, {true, -68, 0xAB993C86B2D35F6EULL}}, // 164/128
    {{false, -2, 0x82012CA5A68206D7ULL}, {false, -69, 0x9EF42D7EE95E4447ULL}}, // 165/128
    {{false, -2, 0x851927139C871AFCULL}, {true, -67, 0xC085FE78FF3C75C8ULL}}, // 166/128
    {{false, -2, 0x882C5FCD7256A8C5ULL}, {true, -72, 0xBEA96699C60F598DULL}}, // 167/128
    {{false, -2, 0x8B3AE55D5D30701DULL}, {true, -69, 0xCE0AA3BE4747DC10ULL}}, // 168/128
    {{false, -2, 0x8E44C60B4CCFD7DEULL}, {false, -68, 0xD1CEA8071DDE19DCULL}}, // 169/128
    {{false, -2, 0x914A0FDE7BCB2D12ULL}, {false, -69, 0xA14F69D750CBD2EAULL}}, // 170/128
    {{false, -2, 0x944AD09EF4351AF6ULL}, {true, -67, 0xB6CFB03EFC69D296ULL}}, // 171/128
    {{false, -2, 0x974715D708E984E1ULL}, {false, -67, 0xCC91A85081B3CDEEULL}}, // 172/128
    {{false, -2, 0x9A3EECD4C3EAA6B2ULL}, {false, -68, 0xACE9FDB9821EE511ULL}}, // 173/128
    {{false, -2, 0x9D3262AB4A2F4E39ULL}, {false, -67, 0xF35CD740D08DF5BDULL}}, // 174/128
    {{false, -2, 0xA0218434353F1DE8ULL}, {false, -67, 0xC127DF4C64A61590ULL}}, // 175/128
    {{false, -2, 0xA30C5E10E2F613E8ULL}, {false, -67, 0xB7B37B33C734415EULL}}, // 176/128
    {{false, -2, 0xA5F2FCABBBC506DAULL}, {false, -67, 0xC9949F6FD8647AE5ULL}}, // 177/128
    {{false, -2, 0xA8D56C396FC1684EULL}, {false, -67, 0x93D60CFAAF188EA8ULL}}, // 178/128
    {{false, -2, 0xABB3B8BA2AD362A5ULL}, {true, -68, 0xA926BE4CFA17F83AULL}}, // 179/128
    {{false, -2, 0xAE8DEDFAC04E5284ULL}, {false, -67, 0xD8E0F71FF84567CEULL}}, // 180/128
    {{false, -2, 0xB1641795CE3CA97BULL}, {false, -67, 0xF5F22A601CA2E722ULL}}, // 181/128
    {{false, -2, 0xB43640F4D8A57622ULL}, {false, -69, 0xAF840538E1A592DFULL}}, // 182/128
};

B Bare(const Constant& c) { return Of(c).bare(); }
// A braced triple in MakeTables selects the overload above, a plain integer this one. The 64-bit
// significand holds any such integer in full, so nothing is rounded.
B Bare(std::int64_t n) { return Ext(n).bare(); }

// One part (high or low) of every pair of a table.
template <size_t N>
std::array<B, N> Parts(const Pair (&pairs)[N], Constant Pair::*part)
{
    // The result takes its length N from the table, so the loop fills every slot and index i means
    // the same entry in the high and low arrays.
    std::array<B, N> v;
    for (size_t i = 0; i < N; ++i)
        v[i] = Bare(pairs[i].*part);
    return v;
}

// The order of assignments matters for `two`: it must be set before `rounder` and `atanh`, which
// compute with it.
Tables MakeTables()
{
    Tables t;
    // The first 48 bits of ln 2, followed by 16 zero bits. A product with a whole number of up to
    // 16 bits is therefore exact; the format's binary exponents, down to -16445 for the smallest
    // denormal, need 15.
    t.ln2High = Bare({false, -1, 0xB17217F7D1CF0000ULL});
    // The rest of ln 2 after those 48 bits; it is positive because the high part was cut, not
    // rounded up.
    t.ln2Low = Bare({false, -50, 0xF35793C7673007E6ULL});
    // ln 2 / 64, one step of the table 2^(j/64), cut to 42 significant bits. That leaves 22 bits
    // for an exact product with a step count; at the argument limits below, the count reaches
    // about 1,052,590, which needs 21.
    t.stepHigh = Bare({false, -7, 0xB17217F7D1C00000ULL});
    t.stepLow = Bare({false, -51, 0xF79ABC9E3B39803FULL});
    // 64 / ln 2, about 92.33, converts an argument into table steps. For x = 1 the nearest count
    // is 92 = 64 + 28, so e = 2 * 2^(28/64) * e^r with r = 1 - 92 * ln 2 / 64, about 0.0036.
    t.stepsPerUnit = Bare({false, 6, 0xB8AA3B295C17F0BCULL});
    // 2^32 + 1, the multiplier of Veltkamp's splitting for a 64-bit significand, which parts a
    // number into halves short enough for exact products.
    t.splitter = Bare(4294967297);
    t.two = Bare(2);
    t.zero = Bare(0);
    t.eighth128 = Bare(1) / Bare(128);
    // 3 * 2^62. Adding it to a much smaller number, of either sign, gives a sum between 2^63 and
    // 2^64, where neighbouring values are 1 apart: the sum is rounded to a whole number, which
    // subtracting the constant recovers. It is made by doubling because 3 * 2^62 does not fit a
    // signed 64-bit integer.
    t.rounder = Bare(std::int64_t(3) << 61) * t.two;
    // The coefficients of s^3 to s^9 in ln((1 + s) / (1 - s)) = 2s + 2s^3/3 + 2s^5/5 + ... With s
    // = (x - c) / (x + c) this series gives ln(x / c), the difference between ln x and a table
    // value ln c.
    t.atanh = {t.two / Bare(3), t.two / Bare(5), t.two / Bare(7), t.two / Bare(9)};
    // 1/2! to 1/7!, the coefficients of r^2 to r^7 in e^r. At half a table step, r = ln 2 / 128,
    // the next term r^8/8! is about 1.8e-23, far below 2^-64 (5.4e-20).
    t.factorial = {Bare(1) / Bare(2),   Bare(1) / Bare(6),   Bare(1) / Bare(24),
                   Bare(1) / Bare(120), Bare(1) / Bare(720), Bare(1) / Bare(5040)};
    // Every finite value is below 2^16384, about e^11356.52, so e^11357 is already too large.
    t.expHighest = 11357;
    // Half the smallest denormal is 2^-16446, about e^-11399.5, so e^-11400 rounds to zero.
    // Arguments between about -11355 and -11399.5 still have denormal results.
    t.expLowest = -11400;
    // Slot j holds 2^(j/64). A step count splits into a whole power of two and a slot from 0 to
    // 63: 100 = 64 + 36 stands for 2 * 2^(36/64).
    t.powerHigh = Parts(kPowersOfTwo, &Pair::high);
    t.powerLow = Parts(kPowersOfTwo, &Pair::low);
    // Slot 0 is ln(90/128), so i/128 sits in slot i - 90, and 128/128 in slot 38 with a logarithm
    // of exactly zero. The range, about 0.703 to 1.422, covers the square root of 1/2 to that of
    // 2.
    t.logHigh = Parts(kLogarithms, &Pair::high);
    t.logLow = Parts(kLogarithms, &Pair::low);
    // Slot n + kPowerRange holds 2^n, which gives negative n a place too; the significand 2^63
    // alone is 1.0.
    for (int n = -kPowerRange; n <= kPowerRange; ++n)
        t.powerOf2[n + kPowerRange] = Bare({false, n, std::uint64_t(1) << 63});
    return t;
}

} // namespace

// Filled during static initialisation from constexpr tables that are already in place by then. The
// order between source files is not fixed, so a static initialiser elsewhere must not depend on
// it.
const Tables kTables = MakeTables();

// Returns NaN or an infinity where detail::CheckLnArgument raises a fault, testing in the same
// order; the later tests rely on negatives being gone.
Ext LogOfOther(Ext x)
{
    // NaN needs its own test because x < 0 is false for it; minus infinity counts as negative.
    if (x.isNan() || x < 0)
        return Ext(NAN);
    // Both zeros compare equal to 0, so -0 gives minus infinity as well, not NaN.
    if (x == 0)
        return Ext(-HUGE_VAL);
    if (x.isInf())
        return x;
    return LogOfPositive(x); // a denormal
}

// x * 2^n by way of the exponent, because 2^n itself may lie outside the format, as 2^16384 does,
// even where the product is an ordinary number.
Ext Scaled(Ext x, int n)
{
    ExtParts p = x.parts();
    p.exponent += n;
    if (p.exponent > 16383)
        return Ext(HUGE_VAL);
    // A normal x stays normal here: its significand is unchanged and the result is exact.
    if (p.exponent >= -16382)
        return Ext::FromParts(p);
    // No normal number has an exponent below -16382, so the value is built at that exponent and
    // multiplied by 2^-lift, which rounds away the bits a denormal cannot keep in a single step.
    // For x = 1.5 and n = -16390, lift is 8: 1.5 * 2^-16382 times 2^-8.
    const int lift = -16382 - p.exponent;
    p.exponent += lift;
    return Ext::FromParts(p) * Ext::FromParts({false, -lift, std::uint64_t(1) << 63});
}

} // namespace fatigue::elementary
