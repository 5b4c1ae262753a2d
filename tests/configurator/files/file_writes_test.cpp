// Every file the configuration commands and the language switch write, on a file system that is
// full or read-only: the write is reported in a message box and the old file keeps its bytes.

#include "configurator/files/config_file_commands.h"
#include "configurator/files/language_switch.h"
#include "configurator/files/text_file.h"
#include "tests/configurator/files/numbered_language.h"
#include "tests/configurator/files/qt_print.h"
#include "tests/support/recording_ui_host.h"
#include "tests/support/small_tmpfs.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const QByteArray OldBytes = QByteArray("old bytes of the file\n").repeated(40);

ReportImage Image(std::uint8_t id) {
    ReportImage image{};
    image.fill(0x5A);
    image[0] = id;
    return image;
}

class FileWritesTest : public ::testing::Test {
protected:
    RecordingUiHost host;
    ScopedUiHost scopedHost{host};
    QString folder;

    // Saves the configuration set as "cfg.tavro" in the program folder.
    void Save(const QString& program) {
        host.fileAnswers = {program + "/cfg.tavro"};
        const ConfigSaveInput input{false, "", Image(5), Image(4), Image(6), {"dump"}};
        EXPECT_FALSE(saveConfigurationToFile(numberedLanguage(), input, folder));
    }
    // Switches to English with the given settings lines; the switch itself always goes on.
    void Switch(const QString& program, const QStringList& settings) {
        LanguageSwitchRequest request{program, "English", SettingsRecord::fromLines(settings)};
        bool applied = false;
        EXPECT_TRUE(
            switchLanguage(request, Image(5), [&](const LanguageLines&) { applied = true; }));
        EXPECT_TRUE(applied);
    }
    void PutLanguage(const QString& program) {
        ASSERT_TRUE(
            PutFileBytes(program + "/English.lng", numberedLanguageLines(3).join('\n').toUtf8()));
    }
};

const QStringList NewSettings{"English", "Debug", "COM3", "fw.hex", "1", "1155", "22352"};

// One file at a time meets the full disk: the files the command writes before it have room and
// are new, the file itself holds old bytes and there is no room for its replacement.
TEST_F(FileWritesTest, AFullDiskKeepsEachOldFileAndSaysSo) {
    enum class Command { Save, Switch };
    const struct {
        const char* file;
        Command command;
        int freePages; // room for the files written before this one
    } cases[] = {
        {"cfg.tavro", Command::Save, 0},         {"cfg.tavro_axis", Command::Save, 1},
        {"cfg.tavro_HID_raw", Command::Save, 2}, {"cfg.tavro_HID_txt", Command::Save, 3},
        {"Brantuse.tmp", Command::Switch, 0},    {"Brantuse.ini", Command::Switch, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SmallTmpfs fs;
        REQUIRE_SMALL_TMPFS(fs);
        PutLanguage(fs.path());
        const QString path = fs.filePath(c.file);
        ASSERT_TRUE(PutFileBytes(path, OldBytes));
        ASSERT_TRUE(fs.fill(c.freePages));
        host.log.clear();
        if (c.command == Command::Save)
            Save(fs.path());
        else
            Switch(fs.path(), NewSettings);
        EXPECT_EQ(FileBytes(path), OldBytes);
        const QStringList boxes = host.entries("messageBox:");
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_TRUE(boxes[0].contains(path + "'")) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains("No space left on device")) << boxes[0].toStdString();
    }
}

// On a read-only file system every file stays as it was and the first write says why. The
// settings are reported also when they hold the new lines already and so need no write.
TEST_F(FileWritesTest, AReadOnlyFolderKeepsEveryOldFileAndSaysSo) {
    const struct {
        const char* name;
        QStringList files;
        QStringList oldSettings; // empty: OldBytes
        bool save;
        QStringList reported;
    } cases[] = {
        {"save",
         {"cfg.tavro", "cfg.tavro_axis", "cfg.tavro_HID_raw", "cfg.tavro_HID_txt"},
         {},
         true,
         {"cfg.tavro"}},
        {"switch", {"Brantuse.tmp", "Brantuse.ini"}, {}, false, {"Brantuse.tmp", "Brantuse.ini"}},
        {"switch with the settings unchanged",
         {"Brantuse.ini"},
         NewSettings,
         false,
         {"Brantuse.tmp", "Brantuse.ini"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmallTmpfs fs;
        REQUIRE_SMALL_TMPFS(fs);
        PutLanguage(fs.path());
        const QByteArray old =
            c.oldSettings.isEmpty() ? OldBytes : (c.oldSettings.join('\n') + '\n').toUtf8();
        for (const QString& file : c.files)
            ASSERT_TRUE(PutFileBytes(fs.filePath(file), old));
        ASSERT_TRUE(fs.remountReadOnly());
        host.log.clear();
        if (c.save)
            Save(fs.path());
        else
            Switch(fs.path(), NewSettings);
        for (const QString& file : c.files)
            EXPECT_EQ(FileBytes(fs.filePath(file)), old) << file.toStdString();
        const QStringList boxes = host.entries("messageBox:");
        ASSERT_EQ(boxes.size(), c.reported.size());
        for (int i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(boxes[i].contains(fs.filePath(c.reported[i]) + "'"))
                << boxes[i].toStdString();
            EXPECT_TRUE(boxes[i].contains("Read-only file system")) << boxes[i].toStdString();
        }
    }
}

} // namespace
