// Writes the save-file fixtures of the binary object format with the standard .NET formatter,
// and reads any such file back with it, printing the record's fields as JSON.
//
//   mono Assembly-CSharp.exe write <folder>   writes the fixtures into <folder>
//   mono Assembly-CSharp.exe read <file>      prints the GameData record of <file> as JSON
//
// Compiled once as is (CharacterWingData is a class) and once with -define:WING_STRUCT
// (CharacterWingData is a struct); see build.sh. Both builds are named "Assembly-CSharp".

using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
#if WING_STRUCT
public struct CharacterWingData
#else
public class CharacterWingData
#endif
{
    public List<int> mWingData;
}

[Serializable]
public class GameData
{
    public bool isRated;
    public bool mFreeSpinClaimed;
    public bool isLuckyWheelSpin;
    public int mSpinClaimedCount;
    public int mTotalMissionsCompleted;
    public string mNameProfile;
    public List<int> mMissionsData = new List<int>();
    public List<int> mMissionsRewards = new List<int>();
    public List<int> mMissionsCollectingData = new List<int>();
    public List<int> mMissionsTargets = new List<int>();
    public List<int> mMissionAchievedStatus = new List<int>();
    public List<int> mMissionsCollectedTimes = new List<int>();
    public List<int> mMissionSkipButtonData = new List<int>();
    public List<int> mMissionSkipButtonShowData = new List<int>();
    public List<int> mMissionsType = new List<int>();
    public List<int> PreviousMissionData = new List<int>();
    public bool MissionsAlloted;
    public bool mWordChallengeCompleted;
    public List<int> mFreeStuffCollectedVideos = new List<int>();
    public int mDailyBonusWeek;
    public int mDailyBonusCollectedDays;
    public int mPlayCount;
    public int mAppleCollected;
    public int mCakeCollected;
    public int mCarrotCollected;
    public int mCandyCollected;
    public int mMagicStickCollected;
    public int mConeCollected;
    public bool FirstPlay;
    public List<int> mChallengesStatus = new List<int>();
    public List<int> mChallengesCollectingData = new List<int>();
    public List<int> mChallengesTargetData = new List<int>();
    public List<int> mChallengesCollectedTimes = new List<int>();
    public List<int> mChallengesRewards = new List<int>();
    public List<CharacterWingData> mCharacterWingData = new List<CharacterWingData>();
    public List<int> mWingCurrent = new List<int>();
    public int mUIIntroStep;
    public bool mUIIntroCompleted;
    public bool mSpinWheelUnlocked;
    public int mSpinUsedCount;
    public int mSeasonTokensCollected;
    public int mSeasonTokensLevelAchieved;
    public int mSeasonTokensRewardClaimed;
    public int mSeasonsCompleted;
    public bool mSetSeasonClaimedData;
    public string mDateSeasonEnds;
    public int mPowerCollected;
    public int mSantaGiftsCollected;
    public int mSantaGiftsType;
    public bool mSantaGiftsCompleted;
    public bool mMiniGamesUnlocked;
    public int mMiniGamesCompleted;
    public int mPlayCountMiniGames;
    public int mGameOpenedCount;
    public List<string> miniMoregames;
    public int miniMoregamesVersion;
    public int myGameCoins;
    public List<int> bikes;
    public int selectedbike;
    public int totLvlsPlayed;
    public List<int> winstarsInLvl;
}

public static class MakeFixtures
{
    public static int Main(string[] args)
    {
        if (args.Length == 2 && args[0] == "write") {
            Write(Path.Combine(args[1], "gamedata_default" + Suffix() + ".dat"), new GameData());
            Write(Path.Combine(args[1], "gamedata_first_run" + Suffix() + ".dat"), FirstRun());
            Write(Path.Combine(args[1], "gamedata_carried" + Suffix() + ".dat"), Carried());
            return 0;
        }
        if (args.Length == 2 && args[0] == "read") {
            using (FileStream stream = File.OpenRead(args[1])) {
                GameData data = (GameData)new BinaryFormatter().Deserialize(stream);
                Console.WriteLine(ToJson(data));
            }
            return 0;
        }
        Console.Error.WriteLine("usage: MakeFixtures write <folder> | read <file>");
        return 2;
    }

    static string Suffix()
    {
        return typeof(CharacterWingData).IsValueType ? "_struct" : "";
    }

    static void Write(string path, GameData data)
    {
        using (FileStream stream = File.Create(path)) {
            new BinaryFormatter().Serialize(stream, data);
        }
    }

    // The record as the second start leaves it: read back through its JSON form (every list and
    // text present), then padded by the load's normalisation.
    static GameData FirstRun()
    {
        GameData data = new GameData();
        data.mNameProfile = "";
        data.mDateSeasonEnds = "";
        data.miniMoregames = new List<string>();
        data.bikes = new List<int>();
        data.winstarsInLvl = new List<int>();
        for (int i = 0; i < 10; i++) {
            if (i >= data.bikes.Count) data.bikes.Insert(i, 0);
        }
        if (data.totLvlsPlayed == 0) data.totLvlsPlayed = 1;
        if (data.bikes[0] == 0) data.bikes[0] = 1;
        for (int i = 0; i < 15; i++) {
            if (i >= data.winstarsInLvl.Count) data.winstarsInLvl.Insert(i, 0);
        }
        return data;
    }

    // Non-default values in carried fields: shared objects, stale list capacity, non-ASCII text.
    static GameData Carried()
    {
        GameData data = new GameData();
        string name = "Zoë — 日本";
        data.isRated = true;
        data.mFreeSpinClaimed = true;
        data.mSpinClaimedCount = 3;
        data.mTotalMissionsCompleted = int.MaxValue;
        data.mNameProfile = name;
        data.mMissionsData.AddRange(new int[] { 1, 2, 3 });
        foreach (int v in new int[] { 10, 20, 30, 40, 50 }) data.mMissionsRewards.Add(v);
        data.mMissionsRewards.RemoveAt(4);
        data.mMissionsTargets = new List<int>(new int[] { 7, 8 });
        data.PreviousMissionData = data.mMissionsData;
        data.MissionsAlloted = true;
        data.mDailyBonusWeek = 2;
        data.mPlayCount = -7;
        data.FirstPlay = true;
        CharacterWingData first = new CharacterWingData();
        first.mWingData = new List<int>();
        first.mWingData.Add(1);
        first.mWingData.Add(2);
        CharacterWingData second = new CharacterWingData();
        second.mWingData = new List<int>();
        second.mWingData.Add(3);
        data.mCharacterWingData.Add(first);
        data.mCharacterWingData.Add(second);
        data.mWingCurrent.Add(5);
        data.mSeasonTokensCollected = 250;
        data.mDateSeasonEnds = "2025-12-31";
        data.mSantaGiftsType = int.MinValue;
        data.miniMoregames = new List<string>();
        data.miniMoregames.Add(name);
        data.miniMoregames.Add("pack-2");
        data.miniMoregamesVersion = 9;
        data.myGameCoins = 1234;
        data.bikes = new List<int>();
        foreach (int v in new int[] { 1, 1, 0, 0, 1, 0, 0, 0, 0, 0 }) data.bikes.Add(v);
        data.selectedbike = 4;
        data.totLvlsPlayed = 5;
        data.winstarsInLvl = new List<int>();
        foreach (int v in new int[] { 3, 2, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }) data.winstarsInLvl.Add(v);
        return data;
    }

    static string ToJson(object value)
    {
        if (value == null) return "null";
        if (value is bool) return (bool)value ? "true" : "false";
        if (value is int) return ((int)value).ToString();
        if (value is string) return Quote((string)value);
        if (value is IList) {
            List<string> items = new List<string>();
            foreach (object item in (IList)value) items.Add(ToJson(item));
            return "[" + string.Join(",", items) + "]";
        }
        List<string> members = new List<string>();
        foreach (FieldInfo field in value.GetType().GetFields().OrderBy(f => f.MetadataToken)) {
            members.Add(Quote(field.Name) + ":" + ToJson(field.GetValue(value)));
        }
        return "{" + string.Join(",", members) + "}";
    }

    static string Quote(string text)
    {
        StringBuilder builder = new StringBuilder("\"");
        foreach (char c in text) {
            if (c == '"' || c == '\\') builder.Append('\\').Append(c);
            else if (c < 0x20) builder.AppendFormat("\\u{0:x4}", (int)c);
            else builder.Append(c);
        }
        return builder.Append('"').ToString();
    }
}
