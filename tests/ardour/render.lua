-- Opens the project in this folder and bounces so many frames of its track through the plug-in, as "gated".
-- A bounce runs on this thread, where an export now and then deadlocks in Ardour 7, with or without a plug-in.
local folder, length = arg[1], tonumber(arg[2])

assert(AudioEngine:set_backend("None (Dummy)", "", ""))
local track = assert(load_session(folder, "take")):route_by_name("Take"):to_track()
assert(not track:bounce_range(0, length, ARDOUR.InterThreadInfo(), track:nth_plugin(0), true, "gated"):isnil())

track = nil
collectgarbage()
close_session()
