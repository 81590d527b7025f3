#pragma once

#include "BankTest.h"
#include "DialogDriver.h"
#include "QtUser.h"
#include "Velmar.h"

/// The main window with its real dialogs, in an empty folder.
class WindowTest : public BankTest {
protected:
    WindowTest() { Window.show(); }

    void Click(const char* Button, const std::vector<Step>& Steps = {})
    {
        Driver.Expect(Steps);
        QTest::mouseClick(&Child<QPushButton>(Window, Button), Qt::LeftButton);
        EXPECT_TRUE(Driver.Done());
    }

    /// Chooses a script with these keys. The run starts when events are next handled for a while.
    void ChooseScript(const std::string& Keys)
    {
        WriteFile("script.txt", "[Patches]\n" + Keys);
        Click("btnOpenScript", {Chooses(Folder / "script")});
    }

    void AwaitRun(const std::vector<Step>& Steps = {})
    {
        Driver.Expect(Steps);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !RunIsPending(); }, 60'000));
        EXPECT_TRUE(Driver.Done());
    }

    void RunScript(const std::string& Keys, const std::vector<Step>& Steps = {})
    {
        ChooseScript(Keys);
        AwaitRun(Steps);
    }

    bool RunIsPending() const
    {
        return Window.findChild<QTimer*>({}, Qt::FindDirectChildrenOnly)->isActive();
    }

    /// The lines logged since the last call.
    std::vector<std::string> TakeLog()
    {
        const QString Text = Child<QPlainTextEdit>(Window, "Memo1").toPlainText();
        const QStringList All = Text.isEmpty() ? QStringList() : Text.split('\n');
        std::vector<std::string> Lines;
        for (const QString& Line : All.mid(std::exchange(LinesTaken, All.size())))
            Lines.push_back(Line.toStdString());
        return Lines;
    }

    /// The presets of a bank file, each as its position and the name of the sample that it plays.
    std::vector<std::string> SoundsIn(const std::string& FileName)
    {
        const BankPtr Bank = Open(FileName);
        std::vector<std::string> Sounds;
        for (const RPresetData& Preset : Bank->Presets) {
            const RInstGenList& Zone = Bank->GetInstData(Preset.Zones.at(1).InstIndex)->Zones.at(1);
            Sounds.push_back(PresetPosition{Preset.Bank, Preset.Preset}.Key() + " " +
                             Bank->Samples.at(Zone.Gens[Gen::SampleId].Index()).Name);
        }
        return Sounds;
    }

    DialogDriver Driver;
    QtUser Screen;
    TVelmarForm Window{Screen};

private:
    qsizetype LinesTaken = 0;
};
