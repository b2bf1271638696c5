// The two tables of words. Each row names its word, and the check below the tables keeps
// both complete and in the order of Word, so a word missing in one language fails to build.
// Chinese is written as a camera owner in mainland China would say it.
#include "GuideWords.h"

#include <string_view>

namespace {
using W = Word;

// Row i must hold Word i, because WordIn picks a row by the word's number and never reads the word
// stored in the row. The static_asserts below keep a text from landing under the wrong word. Name
// rows run in kConfigValues order and section rows in SectionIndex order, since NameOf counts from
// NameMmsApn and SectionMms. Each "{d}" with one digit is filled by Say, and the blanks must match
// what callers pass: ExamCutByByte takes four (byte, offset, bytes read, length) and AboutKey two
// (key, text). Doubled backslashes in the source are single backslashes in the text.
constexpr std::array<WordText, kWordCount> kEnglish = {{
    {W::NameMmsApn, "MMS APN"},
    {W::NameMmsUserName, "MMS user name"},
    {W::NameMmsPassword, "MMS password"},
    {W::NameMmsc, "MMS centre (MMSC)"},
    {W::NameMmsProxy, "MMS proxy"},
    {W::NameMmsPort, "MMS proxy port"},
    {W::NameCellApn, "Internet APN"},
    {W::NameCellUserName, "Internet user name"},
    {W::NameCellPassword, "Internet password"},
    {W::NameSmtpServer, "Outgoing mail server (SMTP)"},
    {W::NameSmtpPort, "Outgoing mail port"},
    {W::NameOutgoingMail, "Sender address"},
    {W::NameMailPassword, "E-mail password"},
    {W::NameLonSide, "East or west"},
    {W::NameLonDegree, "Longitude degrees"},
    {W::NameLonMinute, "Longitude minutes"},
    {W::NameLonSecond, "Longitude seconds"},
    {W::NameLatSide, "North or south"},
    {W::NameLatDegree, "Latitude degrees"},
    {W::NameLatMinute, "Latitude minutes"},
    {W::NameLatSecond, "Latitude seconds"},
    {W::NamePhone1, "Phone number 1"},
    {W::NamePhone2, "Phone number 2"},
    {W::NameEmail1, "E-mail address 1"},
    {W::NameEmail2, "E-mail address 2"},
    {W::NameCellularData, "Cellular data"},
    {W::SectionMms, "MMS"},
    {W::SectionCellular, "Internet"},
    {W::SectionEmail, "E-mail"},
    {W::SectionGps, "GPS position"},
    {W::SectionSendTo, "Recipients"},

    {W::ReviewNotConfigFile, "This is not a camera settings file."},
    {W::ReviewChangesNothing, "Changes nothing on the camera: it keeps every setting it has."},
    {W::ReviewMmsKept, "Keeps its MMS settings"},
    {W::ReviewMmsCleared, "Clears its MMS settings"},
    {W::ReviewMmsThrough, "Sends MMS through {0}"},
    {W::ReviewMmsWithoutCentre, "Sets MMS without an MMS centre"},
    {W::ReviewApn, "APN {0}"},
    {W::ReviewCellularKept, "Keeps its internet settings"},
    {W::ReviewCellularCleared, "Clears its internet settings"},
    {W::ReviewCellularThrough, "Connects to the internet through APN {0}"},
    {W::ReviewCellularWithoutApn, "Sets the internet connection without an APN"},
    {W::ReviewEmailKept, "Keeps its e-mail account"},
    {W::ReviewEmailCleared, "Clears its e-mail account"},
    {W::ReviewEmailFromThrough, "Sends e-mail from {0} through {1}"},
    {W::ReviewEmailFromWithoutServer, "Sends e-mail from {0}, but without an outgoing mail server"},
    {W::ReviewEmailThroughWithoutSender, "Sends e-mail through {0}, but without a sender address"},
    {W::ReviewEmailWithoutSenderOrServer, "Sets e-mail without a sender address or an outgoing mail server"},
    {W::ReviewGpsKept, "Keeps its GPS position"},
    {W::ReviewGpsCleared, "Clears its fixed GPS position"},
    {W::ReviewGpsPosition, "Uses the fixed position {0}"},
    {W::ReviewNorth, "{0} N"},
    {W::ReviewSouth, "{0} S"},
    {W::ReviewNorthOrSouthUnchosen, "{0} (north or south not chosen)"},
    {W::ReviewEast, "{0} E"},
    {W::ReviewWest, "{0} W"},
    {W::ReviewEastOrWestUnchosen, "{0} (east or west not chosen)"},
    {W::ReviewPositionPair, "{0}, {1}"},
    {W::ReviewSendToKept, "Keeps the numbers and addresses it sends photos to"},
    {W::ReviewSendToCleared, "Clears the numbers and addresses it sends photos to"},
    {W::ReviewSendTo, "Sends photos to {0}"},
    {W::ReviewCellularDataOn, "Turns cellular data on"},
    {W::ReviewCellularDataOff, "Turns cellular data off"},
    {W::ReviewCellularDataNeither, "Sets cellular data neither on nor off"},
    {W::ReviewProxy, "by the proxy {0}"},
    {W::ReviewUserName, "user name {0}"},
    {W::ReviewWithPassword, "with a password"},
    {W::ReviewWithoutPassword, "without a password"},
    {W::ClauseSeparator, ", "},
    {W::SentenceEnd, "."},
    {W::ListSeparator, ", "},
    {W::ListLastSeparator, " and "},

    {W::CheckMmsEmpty, "Every MMS entry is empty: saving clears the camera's MMS settings, and it will not send MMS."},
    {W::CheckCellularEmpty,
     "Every internet entry is empty: saving clears the camera's internet settings, and it will not go online."},
    {W::CheckEmailEmpty, "Every e-mail entry is empty: saving clears the camera's e-mail account, and it will not "
                         "send e-mail."},
    {W::CheckGpsEmpty, "Every GPS entry is empty: saving clears the camera's fixed position."},
    {W::CheckSendToEmpty, "Every recipient is empty: saving clears the numbers and addresses the camera sends "
                          "photos to."},
    {W::CheckNotHttpUrl, "{0} should be a web address that starts with http://, such as http://mms.example.com/mms."},
    {W::CheckNotDottedIpv4, "{0} should be four numbers from 0 to 255 with dots between them, such as 10.0.0.1."},
    {W::CheckNotPortNumber, "{0} should be a number from 1 to 65535."},
    {W::CheckNotHostOrIpv4, "{0} should be a server name such as smtp.example.com, or four numbers such as 10.0.0.1."},
    {W::CheckNotMailAddress, "{0} should be an e-mail address such as name@example.com."},
    {W::CheckNotPhoneNumber, "{0} should be a phone number of 3 to 17 digits."},
    {W::CheckMmsWithoutRecipient, "MMS is set, but there is no phone number or e-mail address to send photos to."},
    {W::CheckEmailWithoutRecipient, "E-mail is set, but there is no e-mail address to send photos to."},

    {W::CarrierFilledBoth, "Filled in the MMS and internet settings of {0}."},
    {W::CarrierFilledMms, "Filled in the MMS settings of {0}."},
    {W::CarrierFilledInternet, "Filled in the internet settings of {0}."},
    {W::CarrierLacksMms, "MMS settings are not known for this carrier: ask your carrier, or enter them below."},
    {W::CarrierLacksInternet,
     "Internet settings are not known for this carrier: ask your carrier, or enter them below."},
    {W::CarrierEmptied, "The entries the previous carrier filled in, and this one does not, are now empty."},
    {W::CarrierCannotBeUsed, "The settings of {0} do not suit this camera, so they cannot be used."},
    {W::CarrierUnknown, "There is no such carrier in the list."},

    {W::CardOtherCase, "{0} has the name in other letters; the camera may not read it, as it looks for MMS.CFG."},
    {W::CardCopyName, "{0} is named as a second copy or download is named; the camera reads only MMS.CFG."},
    {W::CardExtraExtension,
     "{0} carries an extension after .CFG, which Windows may hide; the camera reads only MMS.CFG."},
    {W::CardInFolder, "{0} is in the folder {1}; the camera reads MMS.CFG only in the card's root folder."},
    {W::CardInsideCameraFolder,
     "This folder holds {0}, a folder a camera makes inside DCIM: it looks like the DCIM folder, not the card's "
     "root folder. Choose the card itself, one folder up."},
    {W::CardManyEntries,
     "This folder holds {0} other files and folders and no DCIM folder: it does not look like the root folder of a "
     "camera's SD card, which holds a DCIM folder once the camera has taken pictures, or next to nothing when new."},
    {W::CardConfigNotAFile, "MMS.CFG in this folder is not a file (a folder of that name?): nothing can be written "
                            "under that name until it is gone."},
    {W::CardReplaceNotConfigFile,
     "A file named MMS.CFG is in this folder, but it is no configuration file: writing replaces it."},
    {W::CardReplaceChangesNothing,
     "MMS.CFG is already in this folder, and it changes nothing on the camera: writing replaces it."},
    {W::CardReplaceSets, "MMS.CFG is already in this folder, waiting for the camera; it sets {0} (shown below). "
                         "Writing replaces it with the form's settings."},
    {W::CardReplaceOnlyCellularData, "no section but Cellular Data"},
    {W::CardNothingWaiting,
     "No settings are waiting on this card: there is no MMS.CFG in this folder. If one was copied here and the "
     "camera was powered on since, the camera has read it and deleted it."},
    {W::CardUnreadable, "MMS.CFG is on this card, but the browser could not read it."},
    {W::CardNotConfigFile, "MMS.CFG on this card is not a configuration file: the camera cannot take settings from "
                           "it. Save to the card to replace it."},
    {W::CardSettingsWaiting, "Settings are waiting on this card: the camera reads MMS.CFG at its next power-on, as "
                             "shown below, and then deletes it."},
    {W::CardWaitingWithWarnings, "MMS.CFG is waiting on this card, with something to look at first (below)."},
    {W::CardCopySame,
     "Saved to the card: MMS.CFG was written and read back, the same {0} bytes. Eject the card, put it into the "
     "camera and power the camera on; it reads the file and then deletes it."},
    {W::CardCopyDiffers,
     "Not saved: MMS.CFG on the card reads back as {0} bytes that differ from what was written (from byte {1} on). "
     "The card may be failing or full; the form keeps everything, so try again or use another card."},
    {W::CardNotAllowed, "Not saved: the browser was not allowed to write to this folder. Allow it when the browser "
                        "asks, or choose the folder again. The form keeps everything."},
    {W::CardFull, "Not saved: the card is full. Make room on it (the camera's pictures are in DCIM) and save again. "
                  "The form keeps everything."},
    {W::CardRemoved, "Not saved: the folder or the card is gone (was it taken out?). Put it back and choose it "
                     "again. The form keeps everything."},
    {W::CardNotWritten, "Not saved: the browser could not write MMS.CFG to this folder ({0}). The form keeps "
                        "everything."},
    {W::SettingsExpectedLine, "expected [section] or key = value"},
    {W::SettingsHeaderEnd, "a section header ends with ]"},
    {W::SettingsUnknownSection, "unknown section [{0}]; the sections are {1}"},
    {W::SettingsSectionTwice, "section [{0}] given twice (first at line {1})"},
    {W::SettingsUnknownKey, "{0}: unknown key"},
    {W::SettingsUnknownKeyBeforeSections,
     "{0}: unknown key before the first section (only cellular_data stands there)"},
    {W::SettingsKeyTwice, "{0}: given twice (first at line {1})"},
    {W::AboutKey, "{0}: {1}"},
    {W::SettingsNotUtf8, "not UTF-8 text, which code page {0} is read from"},
    {W::SettingsSecretNotInCodePage, "a character that code page {0} cannot hold"},
    {W::SettingsCharacterNotInCodePage, "the character U+{0} is not in code page {1}"},
    {W::SettingsTextAfterQuote, "text after the closing quote"},
    {W::SettingsHexDigits, "\\x needs two hex digits"},
    {W::SettingsUnknownEscape, "unknown escape in a quoted value (\\\\, \\\", \\n, \\r, \\t, \\xHH)"},
    {W::SettingsNoClosingQuote, "quoted value without its closing quote"},
    {W::SettingsMoreProblems, "{0}: and {1} more problems"},
    {W::ValueByteZero, "a value cannot hold the byte 0x00"},
    {W::ValueByteFF, "a value cannot hold the byte 0xFF: the file fills its free bytes with it"},
    {W::ValueTooLong, "{0} bytes, at most {1}"},
    {W::ValueDigitsOnly, "digits only (0 to 9)"},
    {W::ValueOutOfRange, "from 0 to {0}"},
    {W::ValueExpectedChoice, "expected {0}, {1} or {2}"},
    {W::ExamNeverWritten, "entry never written (FF FF FF), yet the file carries it"},
    {W::ExamBeyondEnd, "bytes {0} lie beyond the end of the file ({1} bytes)"},
    {W::ExamOutsideSlot, "bytes {0} run outside its slot ({1})"},
    {W::ExamRange, "{0} to {1}"},
    {W::ExamCutByByte, "cut by the byte {0} at offset {1}: the camera reads {2} of {3} bytes"},
    {W::ExamByteInsteadOf, "the byte {0} instead of \"{1}\"; the form reads it as {2}, the camera may not"},
    {W::ExamSelectsNeither, "the byte {0} selects neither {1} nor {2}"},
    {W::ExamOverlap, "{0} ({1}) and {2} ({3}) overlap"},
    {W::ExamFileSize, "the file is {0} bytes; the camera expects {1}"},
    {W::ExamStrayFlags, "flags {0}: the bits {1} belong to no section"},
    {W::PresetNotTable, "not a preset table: {0}"},
    {W::PresetTooShort, "{0} bytes, too short for its header"},
    {W::PresetForeignHeader, "a foreign header"},
    {W::PresetSizeDiffers, "{0} bytes where its header gives {1}"},
    {W::PresetTextsUnended, "its texts do not end with a NUL"},
    {W::PresetVersionOutside, "the version lies outside its texts"},
    {W::PresetRowOutside, "row {0} points outside its texts or has unknown flags"},
}};

// This table has the same rows in the same order as kEnglish; only the texts differ. A text may
// use its blanks in another order: the ExamCutByByte row puts {1} before {0} and {3} before {2}.
// Say fills each blank by its digit, so callers pass one argument order for both languages. The
// list and clause separators differ as well, so joined lists and sentences take this table's
// punctuation.
constexpr std::array<WordText, kWordCount> kChinese = {{
    {W::NameMmsApn, "彩信 APN"},
    {W::NameMmsUserName, "彩信用户名"},
    {W::NameMmsPassword, "彩信密码"},
    {W::NameMmsc, "彩信中心（MMSC）"},
    {W::NameMmsProxy, "彩信代理"},
    {W::NameMmsPort, "彩信代理端口"},
    {W::NameCellApn, "上网 APN"},
    {W::NameCellUserName, "上网用户名"},
    {W::NameCellPassword, "上网密码"},
    {W::NameSmtpServer, "发件服务器（SMTP）"},
    {W::NameSmtpPort, "发件服务器端口"},
    {W::NameOutgoingMail, "发件邮箱"},
    {W::NameMailPassword, "邮箱密码"},
    {W::NameLonSide, "东经或西经"},
    {W::NameLonDegree, "经度（度）"},
    {W::NameLonMinute, "经度（分）"},
    {W::NameLonSecond, "经度（秒）"},
    {W::NameLatSide, "北纬或南纬"},
    {W::NameLatDegree, "纬度（度）"},
    {W::NameLatMinute, "纬度（分）"},
    {W::NameLatSecond, "纬度（秒）"},
    {W::NamePhone1, "手机号码 1"},
    {W::NamePhone2, "手机号码 2"},
    {W::NameEmail1, "收件邮箱 1"},
    {W::NameEmail2, "收件邮箱 2"},
    {W::NameCellularData, "移动数据"},
    {W::SectionMms, "彩信"},
    {W::SectionCellular, "上网"},
    {W::SectionEmail, "邮件"},
    {W::SectionGps, "GPS 位置"},
    {W::SectionSendTo, "收件人"},

    {W::ReviewNotConfigFile, "这不是相机的设置文件。"},
    {W::ReviewChangesNothing, "不会改变相机上的任何设置。"},
    {W::ReviewMmsKept, "保留相机原有的彩信设置"},
    {W::ReviewMmsCleared, "清除相机的彩信设置"},
    {W::ReviewMmsThrough, "通过 {0} 发送彩信"},
    {W::ReviewMmsWithoutCentre, "设置了彩信，但没有彩信中心"},
    {W::ReviewApn, "APN 为 {0}"},
    {W::ReviewCellularKept, "保留相机原有的上网设置"},
    {W::ReviewCellularCleared, "清除相机的上网设置"},
    {W::ReviewCellularThrough, "通过 APN {0} 上网"},
    {W::ReviewCellularWithoutApn, "设置了上网，但没有 APN"},
    {W::ReviewEmailKept, "保留相机原有的邮箱账户"},
    {W::ReviewEmailCleared, "清除相机的邮箱账户"},
    {W::ReviewEmailFromThrough, "用 {0} 经 {1} 发送邮件"},
    {W::ReviewEmailFromWithoutServer, "用 {0} 发送邮件，但没有发件服务器"},
    {W::ReviewEmailThroughWithoutSender, "经 {0} 发送邮件，但没有发件邮箱"},
    {W::ReviewEmailWithoutSenderOrServer, "设置了邮件，但没有发件邮箱和发件服务器"},
    {W::ReviewGpsKept, "保留相机原有的 GPS 位置"},
    {W::ReviewGpsCleared, "清除相机的固定 GPS 位置"},
    {W::ReviewGpsPosition, "使用固定位置：{0}"},
    {W::ReviewNorth, "北纬 {0}"},
    {W::ReviewSouth, "南纬 {0}"},
    {W::ReviewNorthOrSouthUnchosen, "纬度 {0}（未选北纬或南纬）"},
    {W::ReviewEast, "东经 {0}"},
    {W::ReviewWest, "西经 {0}"},
    {W::ReviewEastOrWestUnchosen, "经度 {0}（未选东经或西经）"},
    {W::ReviewPositionPair, "{0}，{1}"},
    {W::ReviewSendToKept, "保留相机原有的收件号码和邮箱"},
    {W::ReviewSendToCleared, "清除相机的收件号码和邮箱"},
    {W::ReviewSendTo, "把照片发到 {0}"},
    {W::ReviewCellularDataOn, "打开移动数据"},
    {W::ReviewCellularDataOff, "关闭移动数据"},
    {W::ReviewCellularDataNeither, "未选择打开或关闭移动数据"},
    {W::ReviewProxy, "经代理 {0}"},
    {W::ReviewUserName, "用户名 {0}"},
    {W::ReviewWithPassword, "有密码"},
    {W::ReviewWithoutPassword, "无密码"},
    {W::ClauseSeparator, "，"},
    {W::SentenceEnd, "。"},
    {W::ListSeparator, "、"},
    {W::ListLastSeparator, "和"},

    {W::CheckMmsEmpty, "彩信各项都是空的：保存后会清除相机的彩信设置，相机将不再发送彩信。"},
    {W::CheckCellularEmpty, "上网各项都是空的：保存后会清除相机的上网设置，相机将无法上网。"},
    {W::CheckEmailEmpty, "邮件各项都是空的：保存后会清除相机的邮箱账户，相机将不再发送邮件。"},
    {W::CheckGpsEmpty, "GPS 各项都是空的：保存后会清除相机的固定位置。"},
    {W::CheckSendToEmpty, "收件人都是空的：保存后会清除相机的收件号码和邮箱。"},
    {W::CheckNotHttpUrl, "{0}应是以 http:// 开头的网址，例如 http://mms.example.com/mms。"},
    {W::CheckNotDottedIpv4, "{0}应是用点隔开的四个 0 到 255 的数字，例如 10.0.0.1。"},
    {W::CheckNotPortNumber, "{0}应是 1 到 65535 之间的数字。"},
    {W::CheckNotHostOrIpv4, "{0}应是服务器名称（例如 smtp.example.com），或四个数字（例如 10.0.0.1）。"},
    {W::CheckNotMailAddress, "{0}应是邮箱地址，例如 name@example.com。"},
    {W::CheckNotPhoneNumber, "{0}应是 3 到 17 位数字的电话号码。"},
    {W::CheckMmsWithoutRecipient, "已设置彩信，但没有接收照片的手机号码或邮箱。"},
    {W::CheckEmailWithoutRecipient, "已设置邮件，但没有接收照片的邮箱。"},

    {W::CarrierFilledBoth, "已填入 {0} 的彩信和上网设置。"},
    {W::CarrierFilledMms, "已填入 {0} 的彩信设置。"},
    {W::CarrierFilledInternet, "已填入 {0} 的上网设置。"},
    {W::CarrierLacksMms, "暂无这家运营商的彩信设置：请向运营商询问，或在下面自己填写。"},
    {W::CarrierLacksInternet, "暂无这家运营商的上网设置：请向运营商询问，或在下面自己填写。"},
    {W::CarrierEmptied, "上一家运营商填入而这家没有的项目已清空。"},
    {W::CarrierCannotBeUsed, "{0} 的设置不适用于这台相机，无法使用。"},
    {W::CarrierUnknown, "列表中没有这家运营商。"},

    {W::CardOtherCase, "{0} 的文件名大小写不同；相机找的是 MMS.CFG，可能读不到它。"},
    {W::CardCopyName, "{0} 是第二份副本或重复下载时得到的文件名；相机只读 MMS.CFG。"},
    {W::CardExtraExtension, "{0} 在 .CFG 后面还有扩展名（Windows 可能把它隐藏了）；相机只读 MMS.CFG。"},
    {W::CardInFolder, "{0} 在文件夹 {1} 里；相机只读存储卡根目录下的 MMS.CFG。"},
    {W::CardInsideCameraFolder,
     "这个文件夹里有 {0}，这是相机在 DCIM 里建的文件夹：这里看来是 DCIM 文件夹，不是存储卡的根目录。"
     "请选择上一级，即存储卡本身。"},
    {W::CardManyEntries,
     "这个文件夹里有 {0} 个其他文件和文件夹，却没有 DCIM 文件夹：它不像相机 SD 卡的根目录"
     "（相机拍过照片的卡上有 DCIM 文件夹，新卡上几乎什么都没有）。"},
    {W::CardConfigNotAFile, "这个文件夹里的 MMS.CFG 不是文件（是同名的文件夹？）：移走它之前，无法用这个名字写入。"},
    {W::CardReplaceNotConfigFile, "这个文件夹里有名为 MMS.CFG 的文件，但它不是设置文件：写入会替换它。"},
    {W::CardReplaceChangesNothing, "这个文件夹里已有 MMS.CFG，它不会改变相机上的任何设置：写入会替换它。"},
    {W::CardReplaceSets, "这个文件夹里已有等待相机读取的 MMS.CFG，它设置{0}（见下文）。写入会用表单中的设置替换它。"},
    {W::CardReplaceOnlyCellularData, "移动数据，不设置其他部分"},
    {W::CardNothingWaiting,
     "这张卡上没有等待读取的设置：这个文件夹里没有 MMS.CFG。如果复制过来以后相机开过机，相机已经读取并删除了它。"},
    {W::CardUnreadable, "这张卡上有 MMS.CFG，但浏览器无法读取它。"},
    {W::CardNotConfigFile, "这张卡上的 MMS.CFG 不是设置文件：相机无法从中读取设置。保存到卡上即可替换它。"},
    {W::CardSettingsWaiting, "这张卡上有等待读取的设置：相机下次开机时会读取 MMS.CFG（内容见下文），然后删除它。"},
    {W::CardWaitingWithWarnings, "这张卡上有等待读取的 MMS.CFG，但有几处需要先看一下（见下文）。"},
    {W::CardCopySame,
     "已保存到卡上：MMS.CFG 已写入并读回，{0} 个字节完全相同。请弹出存储卡，插入相机并开机；相机读取文件后会删除它。"},
    {W::CardCopyDiffers,
     "未保存：卡上的 MMS.CFG 读回 {0} 个字节，与写入的不同（从第 {1} 个字节起）。"
     "存储卡可能已损坏或已满；表单中的内容都还在，请重试或换一张卡。"},
    {W::CardNotAllowed, "未保存：浏览器没有获准写入这个文件夹。请在浏览器询问时允许，或重新选择文件夹。表单中的内容都还在。"},
    {W::CardFull, "未保存：存储卡已满。请腾出空间（相机的照片在 DCIM 里）后再保存。表单中的内容都还在。"},
    {W::CardRemoved, "未保存：文件夹或存储卡不见了（被拔出了？）。请把它放回去，再重新选择。表单中的内容都还在。"},
    {W::CardNotWritten, "未保存：浏览器无法把 MMS.CFG 写入这个文件夹（{0}）。表单中的内容都还在。"},
    {W::SettingsExpectedLine, "这一行应是 [部分名] 或 键 = 值"},
    {W::SettingsHeaderEnd, "部分名的一行应以 ] 结尾"},
    {W::SettingsUnknownSection, "没有 [{0}] 这个部分；可用的部分有 {1}"},
    {W::SettingsSectionTwice, "部分 [{0}] 出现了两次（第一次在第 {1} 行）"},
    {W::SettingsUnknownKey, "{0}：没有这个键"},
    {W::SettingsUnknownKeyBeforeSections, "{0}：第一个部分之前不能有这个键（那里只能有 cellular_data）"},
    {W::SettingsKeyTwice, "{0}：出现了两次（第一次在第 {1} 行）"},
    {W::AboutKey, "{0}：{1}"},
    {W::SettingsNotUtf8, "不是 UTF-8 文本，而读取时要从 UTF-8 转为代码页 {0}"},
    {W::SettingsSecretNotInCodePage, "有代码页 {0} 无法存储的字符"},
    {W::SettingsCharacterNotInCodePage, "字符 U+{0} 不在代码页 {1} 中"},
    {W::SettingsTextAfterQuote, "右引号后面还有文字"},
    {W::SettingsHexDigits, "\\x 后面要有两位十六进制数字"},
    {W::SettingsUnknownEscape, "引号内的值有无法识别的转义（可用 \\\\、\\\"、\\n、\\r、\\t、\\xHH）"},
    {W::SettingsNoClosingQuote, "带引号的值缺少右引号"},
    {W::SettingsMoreProblems, "{0}：另有 {1} 个问题"},
    {W::ValueByteZero, "值中不能有字节 0x00"},
    {W::ValueByteFF, "值中不能有字节 0xFF：文件用它填充空余的字节"},
    {W::ValueTooLong, "{0} 个字节，最多 {1} 个"},
    {W::ValueDigitsOnly, "只能是数字（0 到 9）"},
    {W::ValueOutOfRange, "范围是 0 到 {0}"},
    {W::ValueExpectedChoice, "应是 {0}、{1} 或 {2}"},
    {W::ExamNeverWritten, "这一项从未写入（FF FF FF），文件却带着它"},
    {W::ExamBeyondEnd, "字节 {0} 超出了文件末尾（文件共 {1} 个字节）"},
    {W::ExamOutsideSlot, "字节 {0} 超出了它的位置（{1}）"},
    {W::ExamRange, "{0} 到 {1}"},
    {W::ExamCutByByte, "在偏移 {1} 处被字节 {0} 截断：相机只读到 {3} 个字节中的 {2} 个"},
    {W::ExamByteInsteadOf, "是字节 {0} 而不是“{1}”；本程序按 {2} 读取，相机未必如此"},
    {W::ExamSelectsNeither, "字节 {0} 既不是 {1} 也不是 {2}"},
    {W::ExamOverlap, "{0}（{1}）和 {2}（{3}）重叠"},
    {W::ExamFileSize, "文件有 {0} 个字节；相机要求 {1} 个"},
    {W::ExamStrayFlags, "标志 {0}：其中的位 {1} 不属于任何部分"},
    {W::PresetNotTable, "页面中的运营商数据已损坏：{0}"},
    {W::PresetTooShort, "只有 {0} 个字节，不够放下文件头"},
    {W::PresetForeignHeader, "文件头不对"},
    {W::PresetSizeDiffers, "共 {0} 个字节，文件头却写着 {1} 个"},
    {W::PresetTextsUnended, "文字部分的末尾缺少结束字节 0x00"},
    {W::PresetVersionOutside, "版本号的位置超出了文字部分"},
    {W::PresetRowOutside, "第 {0} 行指向文字部分之外，或带有未知的标志"},
}};

// Runs at compile time through the static_asserts below. It fails on the first row whose word
// differs from its index or whose text is null. A row left out or moved shifts some row off its
// index, so a table builds only when it lists every Word once, in order.
constexpr bool FollowsWordOrder(const std::array<WordText, kWordCount>& table)
{
    for (std::size_t index = 0; index < table.size(); ++index)
        if (table[index].word != static_cast<Word>(index) || table[index].text == nullptr) return false;
    return true;
}
// If either check fails, the build stops. That is what lets WordIn index the table without any
// check at run time.
static_assert(FollowsWordOrder(kEnglish), "one English word per Word, in its order");
static_assert(FollowsWordOrder(kChinese), "one Chinese word per Word, in its order");

// The names of the values follow the value table, the sections their order.
constexpr bool NamesFollowTables()
{
    // Checks counts, not order. The name words from NameMmsApn through NameCellularData must be as
    // many as kConfigValues, and the section words from SectionMms through SectionSendTo as many
    // as kSectionCount. NameOf adds a table index to the first word of each range, so a count off
    // by one would make it read a word outside its range.
    return static_cast<std::size_t>(Word::NameCellularData) - static_cast<std::size_t>(Word::NameMmsApn) + 1 ==
               kConfigValues.size() &&
           static_cast<int>(Word::SectionSendTo) - static_cast<int>(Word::SectionMms) + 1 == kSectionCount;
}
static_assert(NamesFollowTables(), "one name per value and per section");

const std::array<WordText, kWordCount>& TableOf(Language language)
{
    // Any language other than ChineseSimplified reads the English table. TagOf follows the same
    // rule, so such a language is both worded and tagged as English.
    return language == Language::ChineseSimplified ? kChinese : kEnglish;
}
}  // namespace

// Only these two exact tags are recognised. The match is case-sensitive, so "EN", "zh" or "zh-cn"
// give nullopt.
std::optional<Language> LanguageTagged(std::string_view tag)
{
    if (tag == "en") return Language::English;
    if (tag == "zh-CN") return Language::ChineseSimplified;
    return std::nullopt;
}

// The reverse of LanguageTagged: each language maps to a tag that LanguageTagged accepts, and any
// language other than ChineseSimplified is tagged "en".
const char* TagOf(Language language) { return language == Language::ChineseSimplified ? "zh-CN" : "en"; }

// Returns the row's text, a string literal with static storage, so the pointer stays valid for the
// whole program.
const char* WordIn(Language language, Word word) { return TableOf(language)[static_cast<std::size_t>(word)].text; }

// Copies the text byte by byte and replaces each "{d}" by blank d, where d is one digit less than
// the number of blanks. With ExamRange and the blanks {"200", "204"}, English gives "200 to 204".
// A placeholder with no blank stays as written, so one blank gives "200 to {1}". Blanks are copied
// in and not scanned again, so a blank holding "{0}" stays as it is.
std::string Say(Language language, Word word, std::initializer_list<std::string_view> blanks)
{
    // The Chinese text is handled as plain UTF-8 bytes. No multibyte UTF-8 sequence contains '{'
    // or '}', so placeholders are found the same way in both tables.
    const std::string_view text = WordIn(language, word);
    std::string said;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // The bounds test keeps text[index + 2] inside the text, so a '{' in the last two bytes is
        // copied as it is. Testing >= '0' before subtracting drops any byte below '0', including
        // the negative values UTF-8 bytes take where char is signed, so the difference is never
        // negative.
        const bool isBlank = text[index] == '{' && index + 2 < text.size() && text[index + 2] == '}' &&
                             text[index + 1] >= '0' && static_cast<std::size_t>(text[index + 1] - '0') < blanks.size();
        // Any byte that does not start a matching placeholder, including a brace with a non-digit
        // or an out-of-range digit, is appended unchanged.
        if (!isBlank) {
            said += text[index];
            continue;
        }
        // std::initializer_list has no operator[], so the blank is reached through its begin
        // pointer.
        said += blanks.begin()[text[index + 1] - '0'];
        // Moves index onto the '}', and the loop's increment then steps past it.
        index += 2;
    }
    return said;
}

const char* NameOf(Language language, const ConfigValue& value)
{
    // Matches the value by address, not by contents, and names it by its position in
    // kConfigValues: index i takes the word i places after NameMmsApn.
    for (std::size_t index = 0; index < kConfigValues.size(); ++index)
        if (kConfigValues[index] == &value)
            return WordIn(language, static_cast<Word>(static_cast<std::size_t>(Word::NameMmsApn) + index));
    // A value not found in the table, such as a copy living at another address, gets an empty
    // string rather than a null pointer.
    return "";
}

const char* NameOf(Language language, Section section)
{
    // A section's name is its SectionIndex counted from SectionMms, so the section words must
    // follow the sections' index order.
    return WordIn(language, static_cast<Word>(static_cast<int>(Word::SectionMms) + SectionIndex(section)));
}

// Puts ListSeparator between items and ListLastSeparator before the last one. In English, {"a",
// "b", "c"} gives "a, b and c", two items give "a and b", one gives "a" and none give an empty
// string. Chinese uses its own marks, as in a、b和c.
std::string JoinedList(Language language, const std::vector<std::string>& items)
{
    std::string joined;
    for (std::size_t index = 0; index < items.size(); ++index) {
        // The separator goes before every item but the first, and the last separator is picked
        // when this item is the final one.
        if (index > 0)
            joined += WordIn(language, index + 1 == items.size() ? Word::ListLastSeparator : Word::ListSeparator);
        joined += items[index];
    }
    return joined;
}
