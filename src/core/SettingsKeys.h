#pragma once

// Every key of Parameters.ini with its default, in one place.
namespace Keys {

struct IntKey
{
    const char* name;
    int defaultValue;
};
struct BoolKey
{
    const char* name;
    bool defaultValue;
};
struct TextKey
{
    const char* name;
    const char* defaultValue; // UTF-8
};

inline constexpr const char* Section = "Nastroika";

inline constexpr IntKey Language{"Language", 0};
inline constexpr TextKey SkinsName{"Skins_Name", "GrayPlastic"};
inline constexpr IntKey SkinsColor1{"Skins_color1", 0};
inline constexpr IntKey SkinsColor2{"Skins_color2", 0};
inline constexpr IntKey Sortirovka{"Sortirovka", 0};
inline constexpr IntKey SplitPass{"Split_Pass", 287};
inline constexpr IntKey FormWidth{"Form_Width", 760};
inline constexpr IntKey FormHeight{"Form_Height", 510};
inline constexpr IntKey IconBraus{"Icon_Braus", 0};
inline constexpr IntKey Gruppa{"gruppa", 0};
inline constexpr IntKey IconGruppa{"icon_gruppa", 0};
inline constexpr TextKey NameGruppa{"Name_gruppa", ""};
inline constexpr TextKey ChisloZapisiGruppa{"chislo_zapisi_gruppa", "0"};
inline constexpr IntKey SizeText{"size_text", 9};
inline constexpr BoolKey PassDelshow{"Pass_Delshow", false};
inline constexpr BoolKey ClearBuff{"Clear_buff", false};
inline constexpr IntKey CloseWindows{"Close_Windows", 0};
inline constexpr BoolKey QueryPass{"Query_Pass", false};
inline constexpr IntKey FiltrBook{"Filtr_Book", 0};
// Bekap defaults to the program folder, which only the caller knows.
inline constexpr TextKey Bekap{"Bekap", ""};
inline constexpr BoolKey BekapSave{"Bekap_Save", false};
// How many archives to keep, the newest; 0 keeps all.
inline constexpr IntKey BekapKeep{"Bekap_Keep", 0};
inline constexpr IntKey SkinButton{"skin_button", 9};
inline constexpr IntKey LeftButton{"Left_Button", 0};
inline constexpr IntKey TopButton{"Top_Button", 0};
inline constexpr IntKey ButtonBlend{"Button_Blend", 255};
inline constexpr BoolKey ButtonTop{"Button_TOP", true};

// The program's web site and its pages on outside services.
inline constexpr TextKey SiteAddress{"Site_Address", "https://www.kelmora.org"};
inline constexpr TextKey YouTubeAddress{"YouTube_Address", "https://www.youtube.com/@kelmora"};
inline constexpr TextKey VKontakteAddress{"VKontakte_Address", "https://vk.com/kelmora"};
inline constexpr TextKey TwitterAddress{"Twitter_Address", "https://twitter.com/kelmora"};
inline constexpr TextKey FacebookAddress{"Facebook_Address", "https://www.facebook.com/kelmora"};
inline constexpr TextKey MoyMirAddress{"MoyMir_Address", "https://my.mail.ru/community/kelmora/"};

// Keys whose defaults every installation shares: the database file delivered
// with the program is keyed with DatabasePassword, and log files written under
// one LogKey can only be read back under the same one.
inline constexpr TextKey DatabasePassword{"Baza_Password", "Km7Qx2Lp9Rv4Tz8Wb3Nc6Hd1F"};
inline constexpr TextKey LogKey{"Log_Key", "Kelmorlog"};

} // namespace Keys
