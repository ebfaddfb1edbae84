-- Puts the plug-in on a stereo track of a new project in this folder, sets it, saves, and opens the project again.
local folder = arg[1]
local settings = { { "Threshold", -80, -10, -45.5 }, { "Attack", 0.1, 50, 1.2 }, { "Release", 5, 500, 80 } }

-- Ardour deals in a VST3 parameter's position, from 0 to 1.
local function for_each_setting(insert, action)
    local plugin = insert:to_insert():plugin(0)

    for index, setting in ipairs(settings) do
        local name, minimum, maximum, value = table.unpack(setting)
        assert(plugin:parameter_label(plugin:nth_parameter(index - 1, false)) == name, name .. " is missing")
        action(index - 1, name, (value - minimum) / (maximum - minimum))
    end
end

assert(AudioEngine:set_backend("None (Dummy)", "", ""))
local session = assert(create_session(folder, "take", 48000))
local track = session:new_audio_track(2, 2, nil, 1, "Take", -1, ARDOUR.TrackMode.Normal, false):front()
local insert = ARDOUR.LuaAPI.new_plugin(session, "VELTRANE", ARDOUR.PluginType.VST3, "")
assert(not insert:isnil(), "Ardour cannot create the plug-in")
assert(track:add_processor_by_index(insert, 0, nil, true) == 0, "the track refuses the plug-in")

for_each_setting(insert, function(index, name, position)
    assert(ARDOUR.LuaAPI.set_processor_param(insert, index, position), name .. " cannot be set")
end)

assert(session:save_state("", false, false, false, false, false) == 0)
track, insert = nil, nil
collectgarbage()
close_session()

session = assert(load_session(folder, "take"))
insert = session:route_by_name("Take"):nth_plugin(0)

for_each_setting(insert, function(index, name, position)
    local reopened = ARDOUR.LuaAPI.get_processor_param(insert, index)
    assert(math.abs(reopened - position) < 1e-5, name .. " came back at " .. reopened .. ", not " .. position)
end)

insert = nil
collectgarbage()
close_session()
